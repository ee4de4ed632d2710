/*
 * Carries out what clicks, double-clicks, tray picks and mouse moves on the history list do. These
 * put an entry back on the clipboard, show a timed hint with the row's text, open folders, files
 * or addresses through the shell in folder or address mode, and move the hover frame. All outside
 * state is reached through the ActivationContext. hintShown_, hintRow_, hintMoves_ and the timer
 * link click, mouseMove and closeHint.
 */
#include "core/activation.h"

#include <system_error>

#include "base/text.h"
#include "core/clip_package.h"

namespace tessarin {

namespace {

// Texts of 256 units or more keep their first 255 units plus a fixed marker; a 300-unit text keeps
// 255.
constexpr std::size_t HintLimit = 256;
constexpr std::size_t HintKept = 255;

std::filesystem::path asPath(std::u16string_view text) { return std::filesystem::path(std::u16string(text)); }

// True only for two fixed names, which doubleClick and tray open as the system's computer folder
// instead of a path.
bool isComputer(std::u16string_view text) { return text == u"我的电脑" || text == u"计算机"; }

}  // namespace

void setActivationMode(Options& options, MainView& view, ActivationMode mode) {
    options.folderMode = mode == ActivationMode::Folder;
    options.addressMode = mode == ActivationMode::Address;
    view.setListStyle(mode == ActivationMode::Folder    ? ListFontStyle::Bold
                      : mode == ActivationMode::Address ? ListFontStyle::Underline
                                                        : ListFontStyle::Normal);
    view.viewChanged();
}

std::u16string hintTextOf(std::u16string_view text) {
    if (text.size() < HintLimit) return std::u16string(text);
    return std::u16string(text.substr(0, HintKept)) + u" 。。。。。。";
}

std::u16string hintBoxText(int row, std::u16string_view text) {
    // The header shows the row counted from 1 and the length in UTF-16 units: row 0 of a 10-unit
    // text shows 1 and 10.
    return u"【当前行号=" + toU16(row + 1) + u"，字符数=" + toU16(static_cast<long long>(text.size())) + u"】\r\n\r\n" +
           hintTextOf(text);
}

Rect placeHint(int mouseX, int mouseY, int hintWidth, int hintHeight, bool besideWindow, const Rect& window,
               int screenWidth) {
    // Beside the window, the hint goes 8 pixels right of it, or left when it would pass the
    // screen. With window.right 800, width 300 and screen 1024, 1108 is too far, so left becomes
    // window.left - 308.
    if (!besideWindow) return {mouseX, mouseY + 24, mouseX + hintWidth, mouseY + 24 + hintHeight};
    int left = window.right + 8;
    if (left + hintWidth > screenWidth) left = window.left - hintWidth - 8;
    return {left, window.top + 20, left + hintWidth, window.top + 20 + hintHeight};
}

// A negative row removes the frame; the same row again changes nothing; another row erases the old
// frame and draws the new one.
HoverFrame::Change HoverFrame::moveTo(int row) {
    Change change;
    if (row < 0) {
        if (framed_) change.erase = row_;
        framed_ = false;
        return change;
    }
    if (framed_ && row == row_) return change;
    if (framed_) change.erase = row_;
    change.draw = row;
    framed_ = true;
    row_ = row;
    return change;
}

Activation::Activation(ActivationContext context)
    : c_(context), hintTimer_(c_.loop.createTimer(HintTimeout, [this] { closeHint(); })) {}

void Activation::putBack(const HistoryEntry& entry, bool formatted) {
    const std::u16string& text = entry.str();
    // own is told succeeded() only when the clipboard was really emptied or written. A
    // PackageFormatError falls back to the text; other exceptions pass through.
    auto own = c_.monitor.ownChange(text);
    if (text.empty()) {
        // Another program holding the clipboard: the entry simply is not put back.
        if (const auto opened = c_.clipboard.tryOpen()) {
            c_.clipboard.empty();
            own.succeeded();
        }
        return;
    }
    if (formatted && entry.hasPackage()) {
        try {
            restorePackage(c_.clipboard, c_.loop, *entry.package);
            own.succeeded();
            return;
        } catch (const PackageFormatError&) {
            // A damaged package still leaves the entry's text to put back.
        }
    }
    if (c_.clipboard.writeText(text)) own.succeeded();
}

void Activation::putOnClipboard(int row) {
    const HistoryEntry& entry = c_.store.at(row);
    // In password mode a non-empty entry is also kept in passwordText and is put back as plain
    // text.
    const bool password = c_.options.passwordMode && !entry.str().empty();
    if (password) passwordText = entry.str();
    putBack(entry, c_.options.formattedPaste && !password);
}

void Activation::closeHint() {
    // The timer stops even with no hint shown, so a second call does nothing more.
    hintTimer_->stop();
    if (!hintShown_) return;
    hintShown_ = false;
    c_.hintWindow.close();
}

void Activation::click(int row) {
    c_.paste.pasteCounter = 0;
    if (row < 0 || row >= c_.store.count()) return;
    c_.paste.pastePosition = row;
    putOnClipboard(row);
    const std::u16string& text = c_.store.text(row);
    // A hint shown for another row closes. A repeat click on the hinted row while its timer runs
    // stops here: after the clipboard write, before the hint or edit box is touched.
    if (hintShown_) {
        if (row != hintRow_) {
            closeHint();
            hintMoves_ = 0;
        } else if (hintTimer_->running()) {
            return;
        }
    }
    hintRow_ = row;
    if (c_.options.clickHint) {
        hintMoves_ = 0;
        c_.hintWindow.show(hintBoxText(row, text), c_.paste.formFillActive);
        hintShown_ = true;
        hintTimer_->start();
    }
    if (c_.options.clickShowsInEditBox) {
        // Cleared first, so addToEditBox, which appends the selected row, leaves only that text.
        c_.view.setEditText({});
        addToEditBox();
    }
}

void Activation::openComputerFolder() { c_.shell.run(u"explorer.exe", std::u16string(ComputerFolder), false); }

bool Activation::doubleClick() {
    const int row = c_.store.selected();
    if (row < 0 || row >= c_.store.count()) return false;
    hintMoves_ = 0;
    closeHint();
    // The click that selected the row has put this text on the clipboard.
    const std::u16string text = c_.store.text(row);
    // With error_code overloads, failures read as false instead of throwing, so an unreadable path
    // takes the message branch.
    std::error_code ec;
    if (c_.options.folderMode) {
        if (isComputer(text)) {
            openComputerFolder();
            if (!c_.options.stayOnTop) c_.view.minimize();
            return false;
        }
        // The path is trimmed for the checks, while the message shows the text untrimmed.
        const std::u16string trimmed(trimBlanks(text));
        const auto path = asPath(trimmed);
        if (!trimmed.empty() && std::filesystem::is_directory(path, ec)) {
            c_.shell.run(u"Explorer.exe", u"/n," + trimmed, false);
        } else if (!trimmed.empty() && std::filesystem::exists(path, ec)) {
            c_.shell.run(u"Explorer.exe", u" /select," + trimmed, false);
        } else {
            c_.dialogs.message(u"文件夹路径或文件路径不存在  " + text);
            return false;
        }
    } else if (c_.options.addressMode) {
        c_.shell.openDocument(std::u16string(trimBlanks(text)), true);
    }
    // A folder or address opened from a window kept on top ends here; otherwise the paste
    // variants of form-fill mode follow (they minimise the window or paste under the mouse).
    return !(c_.options.stayOnTop && (c_.options.folderMode || c_.options.addressMode));
}

void Activation::tray(int row) {
    if (row < 0 || row >= c_.store.count()) return;
    // A tray pick selects the row itself and puts the entry back using the formatted setting as it
    // stands, with no password-mode step. In folder mode it tests the untrimmed text and opens
    // directories only.
    c_.store.select(row);
    c_.view.selectionChanged(row);
    c_.paste.pastePosition = row;
    const HistoryEntry& entry = c_.store.at(row);
    const std::u16string text = entry.str();
    putBack(entry, c_.options.formattedPaste);
    std::error_code ec;
    if (c_.options.folderMode) {
        if (isComputer(text)) {
            openComputerFolder();
        } else if (!text.empty() && std::filesystem::is_directory(asPath(text), ec)) {
            c_.shell.run(u"Explorer.exe", u"/n," + text, false);
        } else {
            c_.dialogs.message(u"文件夹路径不存在  " + text);
        }
    } else if (c_.options.addressMode) {
        c_.shell.openDocument(text, true);
    }
}

void Activation::sendPlainText() {
    const bool formatted = c_.options.formattedPaste;
    // Switched off only for this click and restored on both the normal and the exceptional path.
    c_.options.formattedPaste = false;
    try {
        click(c_.store.selected());
    } catch (...) {
        c_.options.formattedPaste = formatted;
        throw;
    }
    c_.options.formattedPaste = formatted;
}

void Activation::copyCurrent() {
    const int row = c_.store.selected();
    if (row < 0 || row >= c_.store.count()) return;
    const HistoryEntry& entry = c_.store.at(row);
    if (c_.options.formattedPaste && entry.hasPackage()) {
        try {
            restorePackage(c_.clipboard, c_.loop, *entry.package);
            return;
        } catch (const PackageFormatError&) {
            // Fall back to the text.
        }
    }
    if (!entry.str().empty()) c_.clipboard.writeText(entry.str());
}

void Activation::addToEditBox() {
    const int row = c_.store.selected();
    if (row < 0 || row >= c_.store.count()) return;
    std::u16string edit = c_.view.editText();
    // A line break is added only when the box holds text not already ending in one: "a" becomes
    // "a\r\n" followed by the row's text.
    if (!edit.empty() && !edit.ends_with(u"\r\n")) edit += u"\r\n";
    c_.view.setEditText(edit + c_.store.text(row));
}

HoverFrame::Change Activation::mouseMove(int row) {
    // Each move while the hint timer runs counts toward HintCloseMoves; reaching it closes the
    // hint before the timer does.
    if (hintTimer_->running() && ++hintMoves_ >= HintCloseMoves) closeHint();
    if (!c_.options.hoverFrame) return frame_.clear();
    return frame_.moveTo(row);
}

HoverFrame::Change Activation::listMenuOpening() {
    closeHint();
    return frame_.clear();
}

}  // namespace tessarin
