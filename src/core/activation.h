#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/clipboard_monitor.h"
#include "core/history_store.h"
#include "core/options.h"
#include "core/paste_state.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/event_loop.h"
#include "platform/main_view.h"
#include "platform/shell.h"
#include "platform/types.h"
#include "platform/windows.h"

namespace tessarin {

enum class ActivationMode { None, Folder, Address };

// Folder and address mode exclude each other; the list font shows which one is on.
void setActivationMode(Options& options, MainView& view, ActivationMode mode);

// The hint box text: the entry's text, cut to 255 characters plus " 。。。。。。" from 256 on.
std::u16string hintTextOf(std::u16string_view text);
// The whole box: a header line with the 1-based row and the real length, an empty line, the text.
std::u16string hintBoxText(int row, std::u16string_view text);

// Where the hint box goes: 24 pixels below the mouse pointer; in form-fill mode beside the main
// window (right of it, or left when it would pass the screen's right edge), 20 pixels below its top.
Rect placeHint(int mouseX, int mouseY, int hintWidth, int hintHeight, bool besideWindow, const Rect& window,
               int screenWidth);

// The purple frame that follows the mouse over the list: which row to erase and which to draw.
class HoverFrame {
public:
    struct Change {
        int erase = -1;  // row whose frame is painted over in white; -1 none
        int draw = -1;   // row that gets the frame; -1 none
    };
    // The row under the pointer (-1: none).
    Change moveTo(int row);
    // The list's menu opens: the frame goes.
    Change clear() { return moveTo(-1); }
    int framedRow() const { return framed_ ? row_ : -1; }

private:
    int row_ = -1;
    bool framed_ = false;
};

struct ActivationContext {
    Clipboard& clipboard;
    EventLoop& loop;
    HistoryStore& store;
    Options& options;
    PasteState& paste;
    ClipboardMonitor& monitor;
    MainView& view;
    Dialogs& dialogs;
    Shell& shell;
    HintWindow& hintWindow;
};

// Puts entries back on the clipboard: list clicks, double-clicks and Enter, tray items, and the
// copy commands; opens entries as folders or addresses in those modes.
class Activation {
public:
    static constexpr int HintTimeout = 20000;
    static constexpr int HintCloseMoves = 9;
    static constexpr std::u16string_view ComputerFolder = u"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";

    explicit Activation(ActivationContext context);

    // Kept for the password typing of form-fill mode.
    std::u16string passwordText;

    // The entry at `row` on the clipboard, marked as the program's own change.
    void putOnClipboard(int row);
    // A row was selected by the user (click or arrow keys).
    void click(int row);
    // Double-click or Enter on the list: the folder and address modes. True when the paste that
    // follows a double-click is to run (it does not after a folder or address opened on top).
    bool doubleClick();
    // A tray entry item.
    void tray(int row);
    // "以纯文本格式发送到剪切板"
    void sendPlainText();
    // "复制一条当前文本": a copy like any other, which the monitor captures again.
    void copyCurrent();
    // "加入"
    void addToEditBox();

    // The mouse moved over the list (row under it, -1 none). Returns the frame change to paint.
    HoverFrame::Change mouseMove(int row);
    // The list's menu opens.
    HoverFrame::Change listMenuOpening();

    bool hintShown() const { return hintShown_; }
    int hintRow() const { return hintRow_; }
    int hintMoves() const { return hintMoves_; }
    const Timer& hintTimer() const { return *hintTimer_; }

private:
    // The entry back on the clipboard as the program's own change: its package when `formatted`
    // and it has one (a damaged package leaves its text), else its text; an empty text empties
    // the clipboard.
    void putBack(const HistoryEntry& entry, bool formatted);
    void closeHint();
    void openComputerFolder();
    ActivationContext c_;
    std::unique_ptr<Timer> hintTimer_;
    HoverFrame frame_;
    bool hintShown_ = false;
    int hintRow_ = -1;
    int hintMoves_ = 0;
};

}  // namespace tessarin
