// The main window's frame: where its parts go, at the scale of the monitor it is on, in the normal
// shape and in the form-fill panel's; its fonts and the sizes it reports; its place on the desktop
// (stay-on-top, edge hiding, display and DPI changes).
#include <algorithm>

#include "app/app.h"
#include "shell/window_sizing.h"
#include "win32/support/fonts.h"
#include "win32/windows/edit_row.h"
#include "win32/windows/history_list_view.h"
#include "win32/windows/job_status_bar.h"
#include "win32/windows/main_window.h"
#include "win32/windows/search_box.h"
#include "win32/windows/tool_row.h"
#include "win32/windows/window_placement.h"

namespace tessarin::win {

namespace {

// Measures at 96 dots per inch.
constexpr int MemoHeight = 72;
constexpr int ProgressHeight = 14;
constexpr int PasswordBoxWidth = 120;
// The edit box of the form-fill panel is never lower than this.
constexpr int MinimumMemoHeight = 24;

}  // namespace

int MainWindow::px(int pixels) const { return scaledForDpi(pixels, dpi_); }

JobStatusView& MainWindow::jobStatus() { return *status_; }

void MainWindow::layout() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    const int width = rc.right, height = rc.bottom;
    const int rowHeight = tools_->height();
    // The search box, the password check box and the template picture keep their room at the right
    // end; the tool buttons take what is left.
    constexpr int MinimumSearchWidth = 160;
    // The form-fill panel is narrow: its tool buttons take the room of the search box, which is cut
    // at the window's edge.
    const int rightPart = formFillShape_ ? px(PasswordBoxWidth + 8) : px(PasswordBoxWidth + 4 + 24 + 8 + MinimumSearchWidth + 4);
    const int toolsEnd = tools_->layout(px(4), std::max(width - rightPart, px(4)), formFillShape_);
    // After the tools: the password check box, the template picture; the search box takes the rest
    // of the row on the right.
    const int passwordLeft = toolsEnd + px(4);
    MoveWindow(edit_->passwordBox, passwordLeft, px(3), px(PasswordBoxWidth), rowHeight - px(6), TRUE);
    const int pictureLeft = passwordLeft + px(PasswordBoxWidth + 4);
    MoveWindow(edit_->templatePicture, pictureLeft, px(3), px(24), rowHeight - px(6), TRUE);
    const int searchLeft = std::max(pictureLeft + px(24 + 8), width - px(SearchBox::Width + 4));
    search_->move(searchLeft, px(4), std::max(width - searchLeft - px(4), px(80)), rowHeight - px(6));
    // The status line of a long command takes the bottom edge while it is there.
    const int statusHeight = status_->shown() ? px(JobStatusBar::Height) : 0;
    status_->move(0, height - statusHeight, width, statusHeight);
    const int progressTop = height - statusHeight - px(ProgressHeight);
    int memoTop = progressTop - px(MemoHeight);
    // The panel keeps its list height; the edit box takes what is left below it.
    if (formFillShape_)
        memoTop = std::max(rowHeight, std::min(rowHeight + formListHeight_, progressTop - px(MinimumMemoHeight)));
    const int memoHeight = progressTop - memoTop;
    const int buttonWidth = px(58), side = px(64);
    // The form-fill panel has its delete panel left of the list.
    const int listLeft = formFillShape_ ? fillPanel_->columnWidth() : 0;
    fillPanel_->layoutColumn(0, rowHeight, memoTop, formFillShape_);
    list_->move(listLeft, rowHeight, width - listLeft, memoTop - rowHeight);
    MoveWindow(edit_->memo, 0, memoTop, width - side, memoHeight, TRUE);
    MoveWindow(edit_->addButton, width - px(62), memoTop + px(4), buttonWidth, px(28), TRUE);
    MoveWindow(edit_->clearButton, width - px(62), memoTop + px(38), buttonWidth, px(28), TRUE);
    MoveWindow(progress_, 0, progressTop, width, px(ProgressHeight), TRUE);
    if (!IsIconic(hwnd_)) app_->windowLaidOut(measures());
}

void MainWindow::rescale(int dpi) {
    if (dpi <= 0 || dpi == dpi_) return;
    dpi_ = dpi;
    // The secondary windows keep the start's font: only the controls of this window change.
    controlFont_ = messageFont(dpi);
    const HFONT font = controlFont_.get();
    edit_->setControlFont(font);
    tools_->rescale(font, dpi);
    fillPanel_->rescale(font, dpi);
    search_->setFont(font);
    fontsChanged();
}

void MainWindow::setListStyle(ListFontStyle style) {
    listStyle_ = style;
    list_->applyFont(style, dpi_);
}

void MainWindow::fontsChanged() {
    edit_->applyFont(dpi_);
    list_->applyFont(listStyle_, dpi_);
}

std::pair<int, int> MainWindow::windowSize() const {
    // The normal size, also while minimised (the icon's size would be remembered otherwise), and
    // the normal window's while the form-fill panel is shown.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd_, &placement);
    const RECT& rc = placement.rcNormalPosition;
    const std::pair<int, int> current{static_cast<int>(rc.right - rc.left), static_cast<int>(rc.bottom - rc.top)};
    return app_ ? app_->savedWindowSize(current) : current;
}

void MainWindow::resizeWindow(int width, int height) {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowMeasures MainWindow::measures() const {
    RECT window{}, list{}, client{};
    GetWindowRect(hwnd_, &window);
    GetWindowRect(list_->hwnd(), &list);
    GetClientRect(hwnd_, &client);
    return {static_cast<int>(window.right - window.left), static_cast<int>(window.bottom - window.top),
            static_cast<int>(list.bottom - list.top), static_cast<int>(client.right), 0, tools_->height()};
}

bool MainWindow::isMaximized() const { return IsZoomed(hwnd_) != FALSE; }

void MainWindow::restoreFromMaximized() { ShowWindow(hwnd_, SW_RESTORE); }

void MainWindow::applyShape(const WindowShape& shape, bool formFill) {
    formFillShape_ = formFill;
    formListHeight_ = shape.listHeight;
    // The panel has no maximise button; the normal window gets it back.
    const LONG_PTR style = GetWindowLongPtrW(hwnd_, GWL_STYLE);
    SetWindowLongPtrW(hwnd_, GWL_STYLE, formFill ? style & ~WS_MAXIMIZEBOX : style | WS_MAXIMIZEBOX);
    SetWindowPos(hwnd_, nullptr, 0, 0, shape.width, shape.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    layout();
}

void MainWindow::showFormFillShape(const WindowShape& shape) { applyShape(shape, true); }

void MainWindow::showNormalShape(const WindowShape& shape) { applyShape(shape, false); }

// --- the desktop ---

void MainWindow::setStayOnTop(bool on) {
    SetWindowPos(hwnd_, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MainWindow::setEdgeAutoHide(bool on) { app_->windowBehaviour().mainEdge().setAutoDock(on); }

void MainWindow::slideIntoEdge() { app_->windowBehaviour().mainEdge().forceHide(); }

bool MainWindow::onDesktopMessage(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) {
    // A monitor of another scale: the fonts first, so that the layout of the new size (WM_SIZE)
    // uses the new measures; laid out again when the size stayed.
    if (message == WM_DPICHANGED) rescale(HIWORD(wparam));
    if (!placement_->onMessage(message, wparam, lparam, app_->windowBehaviour().mainEdge(), result)) return false;
    if (message == WM_DPICHANGED) layout();
    return true;
}

}  // namespace tessarin::win
