#pragma once
#include <windows.h>
#include <richedit.h>

#include <functional>
#include <memory>
#include <string>

#include "listtools/formatted_view.h"
#include "listtools/formatted_view_actions.h"
#include "platform/dialogs.h"
#include "win32/support/later.h"
#include "win32/support/unique_resource.h"
#include "win32/support/window_class.h"
#include "win32/windows/action_items.h"

namespace tessarin::win {

// "用带格式的浏览器查看当前文本": the system's rich-text editor (msftedit) filling a window of its
// own, with a tool bar (保存修改, font name, font size, 字体颜色, B, I, U) and the menu "  文件  ".
// What the buttons and the menu do is the formatted view's. Made the first time it is needed.
class FormattedViewWindow final : public FormattedEditor {
public:
    FormattedViewWindow(Later<FormattedView> logic, Dialogs& dialogs, HWND owner);
    ~FormattedViewWindow() override;
    FormattedViewWindow(const FormattedViewWindow&) = delete;
    FormattedViewWindow& operator=(const FormattedViewWindow&) = delete;

    // Null until the window has been made.
    HWND hwnd() const { return hwnd_; }
    HWND editor() const { return editor_; }

    // FormattedEditor
    void show() override;
    void setDocument(const std::string& rtf) override;
    std::string document() override;
    std::u16string text() override;
    void copyAll() override;
    void setEditable(bool editable) override;
    // "保存修改" as the user presses it (tests).
    void pressSave();

private:
    friend FormattedViewWindow* windowObject<FormattedViewWindow>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<FormattedViewWindow>(HWND, UINT, WPARAM, LPARAM);
    void made();
    void create();
    void runAction(FormattedViewAction action);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void createControls();
    void fillFontNames();
    void layout();
    void command(int id, int code);
    // The boxes and buttons show the format at the caret.
    void showSelectionFormat();
    void applyFormat(DWORD mask, const std::function<void(CHARFORMAT2W&)>& set);
    void chooseColour();
    void run(const std::function<void(FormattedView&)>& action);

    Later<FormattedView> logic_;
    Dialogs& dialogs_;
    ActionItems actions_;
    HWND owner_;
    UniqueModule richEdit_;
    HWND hwnd_ = nullptr;
    HWND editor_ = nullptr;
    HWND save_ = nullptr, fontName_ = nullptr, fontSize_ = nullptr, colour_ = nullptr;
    HWND bold_ = nullptr, italic_ = nullptr, underline_ = nullptr;
    HWND tips_ = nullptr;
    UniqueMenu editMenu_;
    UniqueFont font_;
    COLORREF customColours_[16] = {};
    bool placed_ = false;
    bool showingFormat_ = false;
};

}  // namespace tessarin::win
