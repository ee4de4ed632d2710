#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/activation.h"
#include "core/app_paths.h"
#include "core/clip_package.h"
#include "core/clipboard_monitor.h"
#include "core/entry_rewriter.h"
#include "core/history_store.h"
#include "core/options.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/main_view.h"

namespace tessarin {

// The window "用带格式的浏览器查看当前文本": a rich-text editor with a tool bar (保存修改, font,
// size, colour, B, I, U) and the menu "  文件  ". What its logic asks of it.
class FormattedEditor {
public:
    FormattedEditor() = default;
    FormattedEditor(const FormattedEditor&) = delete;
    FormattedEditor& operator=(const FormattedEditor&) = delete;
    virtual ~FormattedEditor() = default;
    // Shows the window in front of all windows with the focus in the editor.
    virtual void show() = 0;
    // Replaces the whole document by this rich text.
    virtual void setDocument(const std::string& rtf) = 0;
    // The document as rich text, and its plain text.
    virtual std::string document() = 0;
    virtual std::u16string text() = 0;
    // Selects everything, copies it to the clipboard (in every format the editor offers) and puts
    // the caret at the start.
    virtual void copyAll() = 0;
    // "保存修改" and the file menu: off while the first-start introduction is shown.
    virtual void setEditable(bool editable) = 0;
};

inline constexpr std::u16string_view kIntroductionFile = u"首次启动介绍.liu";
inline constexpr std::u16string_view kIntroductionMissing = u"首次启动介绍.liu 这个文件不存在，无法调入！  ";
inline constexpr std::u16string_view kStreamFilter = u"流（*.liu）|*.liu";
inline constexpr std::u16string_view kHtmlFilter = u"网页文件（*.htm;*.html）|*.htm;*.html";
inline constexpr std::u16string_view kNotAStreamFile = u"这个文件不是有效的流文件，无法调入：\r\n";
inline constexpr std::u16string_view kFileTooLarge = u"文件太大，超过了单次复制上限（%1 MB），无法调入：\r\n";

struct FormattedViewContext {
    HistoryStore& store;
    Clipboard& clipboard;
    EventLoop& loop;
    ClipboardMonitor& monitor;
    Dialogs& dialogs;
    MainView& view;
    const Codepage& codepage;
    const Options& options;
    const AppPaths& paths;
    Activation& activation;
    EntryRewriter& rewriter;
    FormattedEditor& editor;
};

// The formatted view of one entry: shows its clipboard package (the rich text of a Word or
// WordPad copy as it is; a web copy's HTML with its basic styles; plain text otherwise), writes
// the edited content back as the entry's text and package, and reads and writes package files
// (".liu") and HTML files.
class FormattedView {
public:
    explicit FormattedView(FormattedViewContext context) : c_(context) {}

    void openCurrent();      // 用带格式的浏览器查看当前文本
    void saveChanges();      // 保存修改
    void saveStreamFile();   // 另存为流文件。。。
    void openStreamFile();   // 打开流文件
    void openHtmlFile();     // 打开 htm文件
    void saveHtmlFile();     // 另存为 htm文件 。。。
    // 查看首次启动介绍; at the first start the view shows it unasked, and a missing file is then
    // not worth a box.
    void showIntroduction(bool quietWhenMissing = false);
    // The window was closed.
    void closed();

    bool readOnly() const { return readOnly_; }
    // The row of the entry the view shows; -1 when there is none or it is gone.
    int entryRow() const;

    // The rich text a package shows: its own rich text, else its HTML with the basic styles,
    // else its text (or `text` when it has none).
    static std::string documentOf(const std::vector<PackageRecord>& records, std::u16string_view text,
                                  const Codepage& codepage);

private:
    void loadPackageFile(const std::filesystem::path& file);
    // The view's entry is selected and put on the clipboard again (a click on it).
    void reactivateEntry();
    // Adds (or renews) the "HTML Format" of the package's rich text; false when it has none.
    bool addHtmlOfRichText(Bytes& stream) const;
    std::filesystem::path chooseFile(bool save, std::u16string_view filter, std::u16string_view ext);
    std::string readLimited(const std::filesystem::path& file);
    // The file's bytes; nothing when it cannot be read, which the user is then told.
    std::optional<std::string> readOrTell(const std::filesystem::path& file);

    FormattedViewContext c_;
    // The entry the view shows: its row when opened and its text, by which it is found again.
    int row_ = -1;
    SharedText text_;
    bool readOnly_ = false;
};

}  // namespace tessarin
