/*
 * Creates and owns the main window's controls, building them in the order the keyboard's Tab
 * follows. It forwards layout, scaling and the parent's WM_COMMAND and WM_NOTIFY to them. A click
 * or notification is offered to each control in turn until one claims it, and sync() follows the
 * ones that can change what the tool buttons and the edit row's check box show.
 */
#include "win32/windows/main_controls.h"

#include <commctrl.h>

#include "app/app.h"
#include "shell/main_window_layout.h"
#include "win32/support/fonts.h"
#include "win32/windows/edit_row.h"
#include "win32/windows/history_list_view.h"
#include "win32/windows/progress_bar.h"
#include "win32/windows/search_box.h"
#include "win32/windows/tool_row.h"

namespace tessarin::win {

namespace {

constexpr int ListId = 100;
constexpr int SearchBoxId = 106;
// Tool buttons number their ids from 200 and the form-fill panel's buttons from 240, apart from
// the list's 100 and the search box's 106.
constexpr int ToolButtonBase = 200;
constexpr int FillPanelBase = 240;

void move(HWND control, const Rect& r) { MoveWindow(control, r.left, r.top, r.width(), r.height(), TRUE); }

}  // namespace

MainControls::MainControls(App& app, HWND window, HFONT font, int dpi) : dpi_(dpi) {
    tools_ = std::make_unique<ToolRow>(app, window, font, ToolButtonBase, app.menus().tools, ToolRow::Shape::Row);
    fillPanel_ =
        std::make_unique<ToolRow>(app, window, font, FillPanelBase, app.menus().fillPanel, ToolRow::Shape::Column);
    edit_ = std::make_unique<EditRow>(app, window);
    list_ = std::make_unique<HistoryListView>(app, window, ListId);
    list_->applyFont(listStyle_, dpi_);
    // The search box is given the list's handle, so the list has to be made before it.
    search_ = std::make_unique<SearchBox>(app, window, font, SearchBoxId, list_->hwnd());
    edit_->createEditBox(font, dpi_);
    progress_ = std::make_unique<ProgressBar>(window);
}

MainControls::~MainControls() = default;

int MainControls::rowHeight() const { return tools_->height(); }

void MainControls::layout(int width, int height, bool formFill, int formListHeight) {
    const MainLayoutInput in{width,    height,         dpi_, tools_->height(), formFill, formListHeight,
                             fillPanel_->columnWidth(), SearchBox::Width};
    // The tool row lays itself out first because the whole layout takes its result; the fill
    // panel's column then runs from x 0 along the list's height.
    const MainLayout at = mainWindowLayout(in, tools_->layout(mainToolsLeft(in), mainToolsLimit(in), formFill));
    move(edit_->passwordBox, at.passwordBox);
    move(edit_->templatePicture, at.templatePicture);
    search_->move(at.search.left, at.search.top, at.search.width(), at.search.height());
    fillPanel_->layoutColumn(0, at.list.top, at.list.bottom, formFill);
    list_->move(at.list.left, at.list.top, at.list.width(), at.list.height());
    move(edit_->memo, at.memo);
    move(edit_->addButton, at.addButton);
    move(edit_->clearButton, at.clearButton);
    move(progress_->hwnd(), at.progress);
}

void MainControls::rescale(int dpi) {
    // A zero or unchanged dpi leaves everything as it is.
    if (dpi <= 0 || dpi == dpi_) return;
    dpi_ = dpi;
    // The new control font is held in controlFont_ so it lasts as long as the controls using it;
    // fontsChanged() then applies the edit and list fonts again for the new dpi.
    controlFont_ = messageFont(dpi);
    const HFONT font = controlFont_.get();
    edit_->setControlFont(font);
    tools_->rescale(font, dpi);
    fillPanel_->rescale(font, dpi);
    search_->setFont(font);
    fontsChanged();
}

void MainControls::setListStyle(ListFontStyle style) {
    listStyle_ = style;
    list_->applyFont(style, dpi_);
}

void MainControls::fontsChanged() {
    edit_->applyFont(dpi_);
    list_->applyFont(listStyle_, dpi_);
}

void MainControls::sync() {
    tools_->sync();
    edit_->sync();
}

bool MainControls::onCommand(WPARAM wparam, LPARAM lparam) {
    // The search box, tool row and form-fill panel are asked first; the tool rows match only the
    // low word of wparam, the command id.
    if (search_->onCommand(wparam, lparam) || tools_->onCommand(LOWORD(wparam)) || fillPanel_->onCommand(LOWORD(wparam)))
        return true;
    if (!edit_->onCommand(wparam)) return false;
    sync();  // the check box and the tool buttons show what the click switched
    return true;
}

LRESULT MainControls::onNotify(NMHDR* header) {
    if (tools_->onNotify(header)) {
        sync();
        return 1;
    }
    bool handled = false;
    const LRESULT result = list_->onNotify(header, handled);
    // A drag begins by making the row under the pointer current, so the tool buttons and check box
    // are brought in step with it.
    if (handled && header->code == LVN_BEGINDRAG) sync();
    return result;
}

}  // namespace tessarin::win
