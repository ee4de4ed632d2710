#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/entry_rewriter.h"
#include "core/history_store.h"
#include "core/language_links.h"
#include "language/hex_rows.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/dialogs.h"

namespace tessarin {

inline constexpr std::u16string_view kViewerTitle = u"查看/修改（单条记录，无格式）";
inline constexpr std::u16string_view kViewerHelp =
    u"F8=朗读鼠标所选文本\r\rctrl+F8=朗读鼠标所选文本（朗读模式暂设为纯英文朗读）\r\rF7=翻译鼠标所选文本（可选长句）";
inline constexpr std::u16string_view kViewerClipboardBusy = u"剪切板正被其他程序占用，请稍后再试。";

// A part of the text box, in UTF-16 code units: [start, end).
struct TextRange {
    std::size_t start = 0;
    std::size_t end = 0;
    bool empty() const { return end <= start; }
};

// The single-entry viewer's window: a large text box and, over it when asked, the hexadecimal
// view of the viewer's HexRows. What the viewer asks of it.
class ViewerWindow {
public:
    ViewerWindow() = default;
    ViewerWindow(const ViewerWindow&) = delete;
    ViewerWindow& operator=(const ViewerWindow&) = delete;
    virtual ~ViewerWindow() = default;
    // Shows the window (on top, centred on the main window when it was hidden), focus in the box.
    virtual void show() = 0;
    // Replaces the whole text; the caret goes to the start.
    virtual void setText(const std::u16string& text) = 0;
    virtual std::u16string text() = 0;
    // The selection; an empty one at the caret.
    virtual TextRange selection() = 0;
    // Replaces a part of the text and selects what came in.
    virtual void replaceRange(TextRange range, const std::u16string& text) = 0;
    // Shows the viewer's hexRows() over the text box (tool button down), or hides them (up).
    virtual void showHexView(bool shown) = 0;
    // The bytes selected in the hexadecimal view.
    virtual ByteRange hexSelection() = 0;
};

// The four conversions of the "  编辑  " menu.
enum class VariantConversion { TraditionalGbk, SimplifiedGbk, TraditionalBig5, SimplifiedBig5 };

struct EntryViewerContext {
    HistoryStore& store;
    EntryRewriter& rewriter;
    Clipboard& clipboard;
    Dialogs& dialogs;
    const Codepage& codepage;
    SpeechRequests& speech;
    TranslationRequests& translation;
    ViewerWindow& window;
};

// "查看/修改（单条记录，无格式）": one entry's whole text to read, edit and write back, convert
// between simplified and traditional Chinese, see as bytes and hear read aloud.
class EntryViewer {
public:
    explicit EntryViewer(EntryViewerContext context) : c_(context) {}

    // The list's pop-up item: the selected entry (nothing without one).
    void openSelected();
    // "保存修改": the box's text becomes the entry's (its formatted content is dropped).
    void save();
    // "  编辑  ": the selection, or the whole text without one, converted in place.
    void convert(VariantConversion conversion);
    void showHexView();   // "十六进制视图"
    void showTextView();  // "文本视图"
    bool hexViewShown() const { return hexShown_; }
    const HexRows& hexRows() const { return hex_; }
    // The hexadecimal view's pop-up menu.
    void copySelectedHex();    // "拷贝选择的十六进制数据"
    void showSelectedBytes();  // "显示选择的数据文本"
    // The speech commands: from the caret to the end, plainly or as English.
    void startReading(bool asEnglish);
    void stopReading();
    void voiceOptions();
    // The mouse button released in the box, F8 (Ctrl+F8), F7.
    void mouseReleased();
    void readSelectionKey(bool ctrlHeld);
    void lookUpSelection();
    // F11: pauses the reading, or resumes what was paused.
    void pauseOrResumeKey();
    void help();
    // The box's text changed (typing, pasting, a conversion).
    void textChanged();
    // The window was closed (hidden).
    void closed();

    // The row of the entry the viewer shows; -1 when none was opened or it is gone.
    int entryRow() const { return c_.store.rowOf(text_, row_); }

    // The conversions themselves. The two GBK ones keep what GBK cannot hold; the Big5 ones go
    // through the code pages: Big5 bytes shown as GBK text, and back.
    static std::u16string converted(std::u16string_view text, VariantConversion conversion, const Codepage& codepage);

private:
    std::u16string selectedText();

    EntryViewerContext c_;
    int row_ = -1;
    SharedText text_;
    bool hexShown_ = false;
    HexRows hex_;
};

}  // namespace tessarin
