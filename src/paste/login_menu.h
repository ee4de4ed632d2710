#pragma once
// The auto-login menu: Alt+/ lists the sections of "自动登录设置\自动登录设置.ini" at the mouse
// pointer; choosing one pastes its values into the window that was in front, each followed by Tab
// (a user name, Tab, a password, Tab). The values are secrets: they are never written anywhere or
// shown, they go on the clipboard marked for clipboard histories to ignore, and the clipboard gets
// back what it held before once the run ends.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/secret.h"
#include "core/app_paths.h"
#include "core/clipboard_monitor.h"
#include "core/file_commands.h"
#include "core/sound_cues.h"
#include "paste/login_ini.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/data_protection.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/input.h"
#include "platform/popup_menus.h"
#include "platform/shell.h"

namespace tessarin {

inline constexpr std::u16string_view kLoginFileMissing = u"出错！自动登录设置.ini 文件路径不存在！";
inline constexpr std::u16string_view kLoginTooManySections = u"出错！自动登录设置.ini文件 小节最大个数 不能大于";
inline constexpr std::u16string_view kLoginFileEmpty =
    u"出错！自动登录设置.ini文件里没有任何信息，填写时请参照windows ini格式！";
// A protected value that this user cannot read back here; the section name follows.
inline constexpr std::u16string_view kLoginCannotReveal =
    u"自动登录设置.ini 中有加密保存的值无法解密（只有加密它的Windows用户在同一台电脑上才能解密），未做任何输入：";
inline constexpr std::u16string_view kLoginClipboardHeld = u"剪切板被其它程序占用，自动登录已停止。";
inline constexpr std::u16string_view kLoginProtectedDone = u"已加密保存的值的个数：";
// Values whose characters are not whole (a sealed value would type something else) stay plain.
inline constexpr std::u16string_view kLoginValuesLeftPlain = u"以下值含有不完整或无法识别的字符，无法原样加密，仍以明文保存：";
inline constexpr std::u16string_view kLoginProtectFailed = u"系统无法加密这些值，自动登录设置.ini 未改动。";

// Puts a text on the clipboard as Unicode text, marked for clipboard histories (this program's,
// the system's, password managers' neighbours) to ignore. False when the clipboard could not be
// opened or emptied.
bool putPrivateText(Clipboard& clipboard, std::u16string_view text);

struct LoginMenuContext {
    const AppPaths& paths;
    Clipboard& clipboard;
    ClipboardMonitor& monitor;
    EventLoop& loop;
    Input& input;
    Desktop& desktop;
    Dialogs& dialogs;
    SoundCues& cues;
    PopupMenus& popups;
    const Codepage& codepage;
    DataProtection& protection;
    FileCommands& fileCommands;
    Shell& shell;
};

class LoginMenu {
public:
    static constexpr std::size_t MaxSections = 128;
    static constexpr int ReadBackRounds = 101;
    static constexpr int StepWaitMs = 50;
    static constexpr int TabWaitMs = 200;
    static constexpr int FocusWaitMs = 500;

    explicit LoginMenu(LoginMenuContext context) : c_(context) {}

    std::filesystem::path file() const;
    // Reads the sections (told when the file is missing, empty or has too many). False: no menu.
    bool read();
    const std::vector<std::u16string>& sectionNames() const { return names_; }

    // Alt+/: the menu at the mouse pointer; a chosen section logs in.
    void show();
    // Pastes the values of section i into the window that was in front when the menu was built.
    void login(std::size_t section);
    // The plain values of the file become protected ones for the current user, in place.
    void protectPlainValues();
    // "编辑 自动登录设置.ini 文件" and "自动登录设置 文件夹".
    void editFile();
    void openFolder();

private:
    std::optional<std::vector<Secret>> revealSection(std::size_t section);
    bool putOnClipboard(std::u16string_view value);

    LoginMenuContext c_;
    std::vector<IniSection> sections_;
    std::vector<std::u16string> names_;
    WindowId target_ = 0;
};

}  // namespace tessarin
