#pragma once
#include "platform/speech.h"
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "app/command_ids.h"
#include "core/options.h"
#include "language/entry_viewer.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "win32/support/later.h"
#include "win32/support/unique_resource.h"
#include "win32/support/window_class.h"

namespace tessarin {
class CommandTable;
}

namespace tessarin::win {

class MenuBuilder;

// "查看/修改（单条记录，无格式）": a large Unicode text box in the edit-box font, a tool bar
// (保存修改, 十六进制视图, 开始朗读, 开始英文朗读, 终止), the menus "  编辑  ", "语音朗读选项  " and
// "帮助", and over the box when asked the hexadecimal view: a virtual list that asks for the rows
// it shows, so a megabyte opens as fast as a line. What everything does is the viewer's; its tool
// buttons and menus are commands. Made the first time it is needed.
class EntryViewerWindow final : public ViewerWindow {
public:
    static constexpr wchar_t ClassName[] = L"TessarinEntryViewer";
    static constexpr int BoxId = 310;
    static constexpr int HexId = 311;

    struct Features {
        Later<EntryViewer> viewer;
        Later<CommandTable> commands;
        Later<const Options> options;  // the edit box's font
    };
    EntryViewerWindow(Features features, Dialogs& dialogs, const Codepage& codepage, HWND owner);
    ~EntryViewerWindow() override;
    EntryViewerWindow(const EntryViewerWindow&) = delete;
    EntryViewerWindow& operator=(const EntryViewerWindow&) = delete;

    // Null until the window has been made.
    HWND hwnd() const { return hwnd_; }
    HWND box() const { return box_; }
    HWND hexList() const { return hex_; }

    // ViewerWindow
    void show() override;
    void setText(const std::u16string& text) override;
    std::u16string text() override;
    TextRange selection() override;
    void replaceRange(TextRange range, const std::u16string& text) override;
    void showHexView(bool shown) override;
    ByteRange hexSelection() override;

private:
    friend EntryViewerWindow* windowObject<EntryViewerWindow>(HWND, UINT, LPARAM);
    friend LRESULT CALLBACK windowProcFor<EntryViewerWindow>(HWND, UINT, WPARAM, LPARAM);
    void made();
    void create();
    static LRESULT CALLBACK boxProc(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void createControls();
    void applyFont();
    void layout();
    void run(const std::function<void(EntryViewer&)>& action);
    void runCommand(CommandId id);
    LRESULT hexNotify(NMHDR* header);

    Features features_;
    Dialogs& dialogs_;
    const Codepage& codepage_;
    HWND owner_;
    HWND hwnd_ = nullptr;
    HWND box_ = nullptr;
    HWND hex_ = nullptr;
    HWND tips_ = nullptr;
    struct ToolButton {
        CommandId id;
        HWND hwnd = nullptr;
    };
    ToolButton buttons_[5] = {{CommandId::ck_baocunxiugai},
                              {CommandId::ck_shiliujinzhishitu},
                              {CommandId::ck_kaishilangdu},
                              {CommandId::ck_yingwenlangdu},
                              {CommandId::ck_zhongzhi}};
    std::unique_ptr<MenuBuilder> menus_;
    UniqueFont uiFont_, boxFont_, hexFont_;
    std::wstring cell_;  // the text of the hexadecimal view's cell being drawn
    bool placed_ = false;
};

// The speech reader's reading box: the viewer's text box once the viewer has been opened, else an
// empty box. The viewer shows no progress bar of its own.
class ViewerReadingBox final : public ReadingBox {
public:
    explicit ViewerReadingBox(EntryViewerWindow& viewer) : host_(&viewer) {}
    std::u16string text() const override { return opened() ? host_->text() : std::u16string{}; }
    std::u16string selection() const override {
        if (!opened()) return {};
        const TextRange range = host_->selection();
        return range.empty() ? std::u16string{} : host_->text().substr(range.start, range.end - range.start);
    }
    std::size_t caret() const override { return opened() ? host_->selection().start : 0; }
    void showProgress() override {}
    void setProgress(int) override {}
    void hideProgress() override {}

private:
    bool opened() const { return host_->hwnd() != nullptr; }
    EntryViewerWindow* host_;
};

}  // namespace tessarin::win
