#pragma once
#include <windows.h>
#include <richedit.h>

#include <functional>
#include <memory>
#include <string>

#include "listtools/formatted_view.h"
#include "win32/support/unique_resource.h"

namespace tessarin {
class App;
}

namespace tessarin::win {

// "用带格式的浏览器查看当前文本": the system's rich-text editor (msftedit) filling a window of its
// own, with a tool bar (保存修改, font name, font size, 字体颜色, B, I, U) and the menu "  文件  ".
// What the buttons and the menu do is the formatted view's (App::formattedView()).
class FormattedViewWindow {
public:
    FormattedViewWindow(App& app, HWND owner);
    ~FormattedViewWindow();
    FormattedViewWindow(const FormattedViewWindow&) = delete;
    FormattedViewWindow& operator=(const FormattedViewWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    HWND editor() const { return editor_; }

    void show();
    void setDocument(const std::string& rtf);
    std::string document() const;
    std::u16string text() const;
    void copyAll();
    void setEditable(bool editable);
    // "保存修改" as the user presses it (tests).
    void pressSave();

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void createControls();
    void fillFontNames();
    void layout();
    void command(int id, int code);
    // The boxes and buttons show the format at the caret.
    void showSelectionFormat();
    void applyFormat(DWORD mask, const std::function<void(CHARFORMAT2W&)>& set);
    void chooseColour();
    void contextMenu(POINT at);
    void run(const std::function<void(FormattedView&)>& action);

    App& app_;
    HWND owner_;
    UniqueModule richEdit_;
    HWND hwnd_ = nullptr;
    HWND editor_ = nullptr;
    HWND save_ = nullptr, fontName_ = nullptr, fontSize_ = nullptr, colour_ = nullptr;
    HWND bold_ = nullptr, italic_ = nullptr, underline_ = nullptr;
    HWND tips_ = nullptr;
    HMENU fileMenu_ = nullptr;  // in the window's menu bar, which the window destroys
    UniqueFont font_;
    COLORREF customColours_[16] = {};
    bool placed_ = false;
    bool showingFormat_ = false;
};

// The port of the formatted view: makes the window the first time it is needed.
class FormattedEditorHost final : public FormattedEditor {
public:
    FormattedEditorHost(HWND owner, std::function<App&()> app);
    ~FormattedEditorHost() override;

    void show() override;
    void setDocument(const std::string& rtf) override;
    std::string document() override;
    std::u16string text() override;
    void copyAll() override;
    void setEditable(bool editable) override;
    FormattedViewWindow* window() { return window_.get(); }

private:
    FormattedViewWindow& get();
    HWND owner_;
    std::function<App&()> app_;
    std::unique_ptr<FormattedViewWindow> window_;
};

}  // namespace tessarin::win
