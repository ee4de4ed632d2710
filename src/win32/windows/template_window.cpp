/*
 * Implements a Win32 view of a template tree. A Templates logic object drives it through the
 * TemplateView calls, and it reports user actions back to that object. Each view call first runs
 * made(), which on first use creates the window, the image strip, the controls, the menus and the
 * layout, so the logic may call in any order. items_ maps each node key to its tree item, and each
 * item's lParam holds its key, so keyOf can map back from a notification. handle() routes command
 * ids through actions_ and tree notifications through onTreeNotify, and it follows a drag through
 * mouse capture until the button is released.
 */
#include "win32/windows/template_window.h"

#include <commdlg.h>
#include <windowsx.h>

#include <algorithm>
#include <stdexcept>

#include "templates/templates.h"
#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {

// Initial outer size in pixels; WM_GETMINMAXINFO later keeps the user from shrinking the window
// below 560 by 360.
constexpr int Width = 800, Height = 560;
// Height kept at the bottom of the client area for the check box and button row; layout() places
// them 4 pixels into it, 26 high.
constexpr int ButtonRowHeight = 34;
// Height of the single-line name box; the data box starts 4 pixels below it.
constexpr int NameHeight = 24;
// Posted after a click on the tree, so that the click is handled once the selection has moved.
constexpr UINT WM_TREE_CLICKED = WM_APP + 0x40;

// The four tree images, drawn here: the root (a blue book), a node without children (a page),
// any node selected (a highlighted page) and a node with children (a folder).
void drawImage(HDC dc, int index) {
    // Each image has its own 16-pixel column of the 64-pixel strip from createImages, so index 2
    // draws from x = 32; the box coordinates below are relative to that column.
    const int x = index * 16;
    // Fills a rectangle with one colour and outlines it with another, using two brushes held in
    // UniqueBrush wrappers that are scoped to this call.
    const auto box = [&](int l, int t, int r, int b, COLORREF fill, COLORREF edge) {
        UniqueBrush brush(CreateSolidBrush(fill));
        RECT rc{x + l, t, x + r, b};
        FillRect(dc, &rc, brush.get());
        UniqueBrush frame(CreateSolidBrush(edge));
        FrameRect(dc, &rc, frame.get());
    };
    // Any index above 2 draws the folder, so the strip's fourth slot (index 3) gets it.
    switch (index) {
    case 0:
        box(2, 2, 14, 14, RGB(70, 110, 200), RGB(20, 40, 120));
        box(5, 5, 11, 7, RGB(255, 255, 255), RGB(255, 255, 255));
        break;
    case 1:
        box(3, 1, 13, 15, RGB(255, 255, 255), RGB(90, 90, 90));
        box(5, 5, 11, 6, RGB(150, 150, 150), RGB(150, 150, 150));
        box(5, 8, 11, 9, RGB(150, 150, 150), RGB(150, 150, 150));
        break;
    case 2:
        box(3, 1, 13, 15, RGB(255, 230, 120), RGB(160, 110, 0));
        box(5, 5, 11, 6, RGB(160, 110, 0), RGB(160, 110, 0));
        box(5, 8, 11, 9, RGB(160, 110, 0), RGB(160, 110, 0));
        break;
    default:
        box(1, 3, 8, 6, RGB(235, 190, 60), RGB(150, 100, 0));
        box(1, 5, 15, 14, RGB(250, 210, 90), RGB(150, 100, 0));
        break;
    }
}

}  // namespace

// ActionItems gets ActionBase, the action count and two callbacks. Each callback casts the integer
// back to a TemplateAction and forwards it to the logic: one runs the action and the other asks
// whether it is checked. No window is made here; made() makes it on first use.
TemplateWindow::TemplateWindow(Later<Templates> logic, Dialogs& dialogs)
    : logic_(std::move(logic)),
      dialogs_(dialogs),
      actions_(
          ActionBase, TemplateActionCount, [this](int a) { logic_->run(static_cast<TemplateAction>(a)); },
          [this](int a) { return logic_->checked(static_cast<TemplateAction>(a)); }) {}

// Const so that const view calls such as nameText and nodeExpanded can still cause creation
// through the const_cast.
void TemplateWindow::made() const {
    if (!hwnd_) const_cast<TemplateWindow*>(this)->create();
}

void TemplateWindow::create() {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The class gets windowProcFor<TemplateWindow> as its procedure, and `this` goes to
    // CreateWindowExW as creation data for it.
    registerWindowClass(ClassName, &windowProcFor<TemplateWindow>, buttonFaceBackground(),
                        LoadIconW(instance, MAKEINTRESOURCEW(1)));
    hwnd_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_CONTROLPARENT, ClassName, L"分类模板",
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, Width, Height,
                            nullptr, nullptr, instance, this);
    // A failure leaves hwnd_ null, so the next made() tries again.
    if (!hwnd_) throw std::runtime_error("cannot create the template window");
    uiFont_ = messageFont();
    createImages();
    // status_ is set inside createControls, and until then handle() sends every message straight
    // to DefWindowProcW, so messages during creation never reach layout or the tree handlers.
    createControls();
    createMenus();
    layout();
}

TemplateWindow::~TemplateWindow() {
    if (hwnd_) {
        // The user data slot is zeroed before DestroyWindow, so the messages sent during
        // destruction carry no pointer to this object.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

void TemplateWindow::createImages() {
    // Room for four 16 by 16 images with 24-bit colour and a mask.
    images_.reset(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 0));
    const WindowDC screen(nullptr);
    const UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    // One 64 by 16 strip holds the four images side by side; ImageList_AddMasked cuts it into
    // 16-pixel images in order, giving indices 0 to 3.
    UniqueBitmap strip(CreateCompatibleBitmap(screen.get(), 64, 16));
    {
        // The strip is selected into the memory DC only inside this block, so it is deselected
        // before the image list takes it.
        const SelectedObject selected(dc.get(), strip.get());
        // The magenta background is also the mask colour passed to ImageList_AddMasked, so pixels
        // that drawImage leaves unpainted show the tree's background.
        UniqueBrush mask(CreateSolidBrush(RGB(255, 0, 255)));
        RECT all{0, 0, 64, 16};
        FillRect(dc.get(), &all, mask.get());
        for (int i = 0; i < 4; ++i) drawImage(dc.get(), i);
    }
    ImageList_AddMasked(images_.get(), strip.get(), RGB(255, 0, 255));
}

void TemplateWindow::createControls() {
    const HFONT font = uiFont_.get();
    createToolBar();
    // TVS_EDITLABELS allows in-place label editing, whose outcome onTreeNotify passes to the
    // logic.
    tree_ = createChild(hwnd_, WC_TREEVIEWW, L"",
                  WS_TABSTOP | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS | TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                  TreeId, font, WS_EX_CLIENTEDGE);
    // The image and selectedImage numbers given in insertNodes index this list.
    TreeView_SetImageList(tree_, images_.get(), TVSIL_NORMAL);
    name_ = createChild(hwnd_, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, NameId, font, WS_EX_CLIENTEDGE);
    data_ = createChild(hwnd_, L"EDIT", L"", WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, DataId,
                  font, WS_EX_CLIENTEDGE);
    // No limit below the data limit of the templates (the control's own is 32767 characters).
    SendMessageW(name_, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(data_, EM_SETLIMITTEXT, 0, 0);
    check_ = createChild(hwnd_, L"BUTTON", L"始终显示数据", WS_TABSTOP | BS_AUTOCHECKBOX, DisplayCheckId, font);
    // Starts checked; setDisplayCheck lets the logic change it later.
    SendMessageW(check_, BM_SETCHECK, BST_CHECKED, 0);
    // Each button gets the command id that actions_ gives its action, so a click arrives as
    // WM_COMMAND and goes through actions_.command in handle().
    for (const TemplateItem& b : templateWindowItems().buttons)
        buttons_.push_back(
            createChild(hwnd_, L"BUTTON", wide(b.caption), WS_TABSTOP | BS_PUSHBUTTON, actions_.id(b.action), font));
    // Made last: handle() takes a non-null status_ to mean every control exists.
    status_ = createChild(hwnd_, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, StatusId, font);

    // The hints of the two boxes.
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleW(nullptr),
                            nullptr);
    // TTF_IDISHWND makes uId the box's own handle, and TTF_SUBCLASS lets the tool tip watch that
    // box's mouse messages itself.
    for (const auto& [box, hint] : {std::pair{name_, L"节点名称"}, std::pair{data_, L"节点数据"}}) {
        TTTOOLINFOW tip{};
        tip.cbSize = sizeof tip;
        tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tip.hwnd = hwnd_;
        tip.uId = reinterpret_cast<UINT_PTR>(box);
        tip.lpszText = const_cast<wchar_t*>(hint);
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
    }
}

void TemplateWindow::createToolBar() {
    toolBar_ = createChild(hwnd_, TOOLBARCLASSNAMEW, L"", TBSTYLE_FLAT | TBSTYLE_LIST | CCS_TOP | CCS_NODIVIDER, ToolBarId,
                     uiFont_.get());
    actions_.addToolButtons(toolBar_, templateWindowItems().toolBar);
}

void TemplateWindow::createMenus() {
    SetMenu(hwnd_, actions_.menuBar(templateWindowItems().bar));  // the window destroys its menu bar
    // popup_ keeps ownership of the pop-up menu, which showPopup opens.
    popup_ = actions_.popup(templateWindowItems().popup);
}

void TemplateWindow::layout() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    // The tool bar and status bar size themselves to the parent when told to; their rectangles are
    // read afterwards to find the space left between them.
    SendMessageW(toolBar_, TB_AUTOSIZE, 0, 0);
    SendMessageW(status_, WM_SIZE, 0, 0);
    RECT bar{}, stat{};
    GetWindowRect(toolBar_, &bar);
    GetWindowRect(status_, &stat);
    const int width = static_cast<int>(rc.right);
    const int top = static_cast<int>(bar.bottom - bar.top) + 2;
    const int bottom = static_cast<int>(rc.bottom - (stat.bottom - stat.top));
    const int buttonsTop = bottom - ButtonRowHeight;
    // The tree takes two fifths of the width but never less than 180 pixels; for a client width of
    // 800 that is 320, so the right side starts at 324 and is 472 wide.
    const int treeWidth = std::max(180, width * 2 / 5);
    const int right = treeWidth + 4;
    // Kept at 40 pixels or more even when the window is too narrow for the tree to leave that
    // much.
    const int rightWidth = std::max(40, width - right - 4);
    MoveWindow(tree_, 4, top, treeWidth - 4, bottom - top - 4, TRUE);
    MoveWindow(name_, right, top, rightWidth, NameHeight, TRUE);
    // The data box fills the space from below the name box down to the button row, and is never
    // less than 20 pixels high.
    MoveWindow(data_, right, top + NameHeight + 4, rightWidth, std::max(20, buttonsTop - top - NameHeight - 8), TRUE);
    // The buttons share what the check box leaves of the right side, so none is cut off.
    constexpr int CheckWidth = 110, Gap = 4;
    int x = right;
    MoveWindow(check_, x, buttonsTop + 4, CheckWidth, 26, TRUE);
    x += CheckWidth + Gap;
    const int count = static_cast<int>(buttons_.size());
    // Each button gets an equal share of the width to the right of the check box, less the gap,
    // and at least 60 pixels. With the widths above and three buttons, x = 438 and (796 - 438) / 3
    // - 4 = 115.
    const int buttonWidth = count ? std::max(60, (right + rightWidth - x) / count - Gap) : 0;
    for (HWND b : buttons_) {
        MoveWindow(b, x, buttonsTop + 4, buttonWidth, 26, TRUE);
        x += buttonWidth + Gap;
    }
}

// --- TemplateView ---

void TemplateWindow::show() {
    made();
    if (!placed_) {
        // The first showing opens centred on the screen.
        placed_ = true;
        RECT rc;
        GetWindowRect(hwnd_, &rc);
        const int w = rc.right - rc.left, h = rc.bottom - rc.top;
        // HWND_TOPMOST keeps the window above the others, as WS_EX_TOPMOST did at creation;
        // SWP_NOSIZE keeps its size.
        SetWindowPos(hwnd_, HWND_TOPMOST, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0, 0, SWP_NOSIZE);
    }
    // A minimized window is restored rather than only shown.
    ShowWindow(hwnd_, IsIconic(hwnd_) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(hwnd_);
}

void TemplateWindow::hide() {
    made();
    ShowWindow(hwnd_, SW_HIDE);
}

void TemplateWindow::clearTree() {
    made();
    TreeView_DeleteAllItems(tree_);
    // Every handle in items_ belonged to a deleted item, so the whole table is emptied.
    items_.clear();
}

void TemplateWindow::insertNodes(std::span<const TemplateViewNode> nodes) {
    made();
    // Many nodes at once are drawn once, at the end.
    const bool quiet = nodes.size() > 16;
    // Above 16 nodes, redraw stays off during the inserts and the tree is invalidated once
    // afterwards.
    if (quiet) SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    for (const TemplateViewNode& n : nodes) {
        TVINSERTSTRUCTW insert{};
        // A parent is looked up in items_, so a parent must be inserted before its children,
        // whether earlier in this span or in an earlier call.
        insert.hParent = n.parent == NoNode ? TVI_ROOT : item(n.parent);
        insert.hInsertAfter = TVI_LAST;
        // To place a node before a sibling, it is inserted after that sibling's previous sibling,
        // or first when there is none.
        if (n.before != NoNode) {
            const HTREEITEM previous = TreeView_GetPrevSibling(tree_, item(n.before));
            insert.hInsertAfter = previous ? previous : TVI_FIRST;
        }
        std::u16string caption = n.caption;
        insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
        insert.item.pszText = const_cast<wchar_t*>(wide(caption));
        insert.item.iImage = n.image;
        insert.item.iSelectedImage = n.selectedImage;
        // The key is stored in lParam, and keyOf reads it back to turn a tree item into its key.
        insert.item.lParam = static_cast<LPARAM>(n.key);
        insert.item.stateMask = TVIS_EXPANDED;
        insert.item.state = n.expanded ? TVIS_EXPANDED : 0;
        const auto added = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
        // items_ grows to cover the key and fills the new slots with null, so keys may arrive in
        // any order; key 5 into an empty table gives six slots with only the last one set.
        if (items_.size() <= n.key) items_.resize(static_cast<std::size_t>(n.key) + 1, nullptr);
        items_[n.key] = added;
    }
    if (quiet) {
        SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(tree_, nullptr, TRUE);
    }
}

// Keys past the end of the table, and removed keys, give null.
HTREEITEM TemplateWindow::item(NodeKey key) const { return key < items_.size() ? items_[key] : nullptr; }

NodeKey TemplateWindow::keyOf(HTREEITEM handle) const {
    // A null handle or a failed lookup gives NoNode, which is what the logic receives for a
    // selection or drop on no node.
    if (!handle) return NoNode;
    TVITEMW it{};
    it.mask = TVIF_PARAM | TVIF_HANDLE;
    it.hItem = handle;
    if (!TreeView_GetItem(tree_, &it)) return NoNode;
    return static_cast<NodeKey>(it.lParam);
}

void TemplateWindow::removeNode(NodeKey key) {
    made();
    // The control removes the item together with its children; this key's slot is then cleared so
    // item() returns null for it.
    if (HTREEITEM h = item(key)) TreeView_DeleteItem(tree_, h);
    if (key < items_.size()) items_[key] = nullptr;
}

void TemplateWindow::setNodeCaption(NodeKey key, const std::u16string& caption) {
    made();
    std::u16string text = caption;
    TVITEMW it{};
    it.mask = TVIF_TEXT | TVIF_HANDLE;
    it.hItem = item(key);
    it.pszText = const_cast<wchar_t*>(wide(text));
    // An unknown key is ignored.
    if (it.hItem) TreeView_SetItem(tree_, &it);
}

void TemplateWindow::setNodeImage(NodeKey key, int image) {
    made();
    TVITEMW it{};
    it.mask = TVIF_IMAGE | TVIF_HANDLE;
    it.hItem = item(key);
    // Only the normal image changes; the selected image set at insert stays.
    it.iImage = image;
    if (it.hItem) TreeView_SetItem(tree_, &it);
}

void TemplateWindow::selectNode(NodeKey key) {
    made();
    if (HTREEITEM h = item(key)) TreeView_SelectItem(tree_, h);
}

void TemplateWindow::expandBranch(HTREEITEM h, bool expand) {
    // Depth first through the control's own links; a deep branch must not exhaust the stack.
    std::vector<HTREEITEM> pending{h};
    while (!pending.empty()) {
        const HTREEITEM at = pending.back();
        pending.pop_back();
        TreeView_Expand(tree_, at, expand ? TVE_EXPAND : TVE_COLLAPSE);
        // Only children that have children of their own are queued, because their subtrees are the
        // only ones left to expand or collapse.
        for (HTREEITEM c = TreeView_GetChild(tree_, at); c; c = TreeView_GetNextSibling(tree_, c))
            if (TreeView_GetChild(tree_, c)) pending.push_back(c);
    }
}

void TemplateWindow::expandNode(NodeKey key, bool expand, bool all) {
    made();
    const HTREEITEM h = item(key);
    if (!h) return;
    if (!all) {
        TreeView_Expand(tree_, h, expand ? TVE_EXPAND : TVE_COLLAPSE);
        return;
    }
    // Redraw is off for the whole walk so the tree is drawn once; the branch's root is then
    // scrolled into view.
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    expandBranch(h, expand);
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree_, nullptr, TRUE);
    TreeView_EnsureVisible(tree_, h);
}

bool TemplateWindow::nodeExpanded(NodeKey key) const {
    made();
    const HTREEITEM h = item(key);
    // An unknown key counts as collapsed.
    return h && (TreeView_GetItemState(tree_, h, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

void TemplateWindow::editNodeLabel(NodeKey key) {
    made();
    if (HTREEITEM h = item(key)) {
        // The tree must have focus for the in-place edit, which then runs through
        // TVN_BEGINLABELEDITW and TVN_ENDLABELEDITW.
        SetFocus(tree_);
        TreeView_EditLabel(tree_, h);
    }
}

std::u16string TemplateWindow::nameText() const {
    made();
    return windowText(name_);
}
void TemplateWindow::setNameText(const std::u16string& text) {
    made();
    SetWindowTextW(name_, wide(text));
}
std::u16string TemplateWindow::dataText() const {
    made();
    return windowText(data_);
}
void TemplateWindow::setDataText(const std::u16string& text) {
    made();
    SetWindowTextW(data_, wide(text));
}

void TemplateWindow::setDisplayCheck(bool checked) {
    made();
    SendMessageW(check_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TemplateWindow::setStatusText(const std::u16string& text) {
    made();
    SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(wide(text)));
}

void TemplateWindow::setTreeFont(const FontChoice& font) {
    made();
    // The old font is released only after the control has taken the new one, so the control never
    // holds a freed font; a font that cannot be made leaves the current one in place.
    UniqueFont f = pointFont(font.face, font.size);
    if (!f) return;
    SendMessageW(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(f.get()), TRUE);
    treeFont_ = std::move(f);
}

void TemplateWindow::setDataFont(const FontChoice& font) {
    made();
    UniqueFont f = pointFont(font.face, font.size);
    if (!f) return;
    SendMessageW(data_, WM_SETFONT, reinterpret_cast<WPARAM>(f.get()), TRUE);
    dataFont_ = std::move(f);
}

std::optional<FontChoice> TemplateWindow::chooseFont(const FontChoice& preset) {
    made();
    LOGFONTW lf{};
    {
        const WindowDC screen(nullptr);
        // Converts points to a logical height; a negative height asks for the character height, so
        // 12 points at 96 dots per inch gives -16.
        lf.lfHeight = -MulDiv(preset.size, GetDeviceCaps(screen.get(), LOGPIXELSY), 72);
    }
    lf.lfCharSet = GB2312_CHARSET;
    std::u16string face = preset.face;
    // lstrcpynW truncates the face name to LF_FACESIZE characters, terminator included.
    lstrcpynW(lf.lfFaceName, wide(face), LF_FACESIZE);
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = hwnd_;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    if (!ChooseFontW(&cf)) return std::nullopt;
    // iPointSize is in tenths of a point, so 105 becomes 10 and the fraction is dropped.
    return FontChoice{fromWide(lf.lfFaceName), cf.iPointSize / 10};
}

// --- events ---

HTREEITEM TemplateWindow::itemAt(POINT screen) const {
    TVHITTESTINFO hit{};
    hit.pt = screen;
    ScreenToClient(tree_, &hit.pt);
    const auto h = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // Only hits on an item's icon, label or state icon count; the indent, the expand buttons and
    // empty space give null.
    return (hit.flags & TVHT_ONITEM) ? h : nullptr;
}

void TemplateWindow::showPopup(POINT screen) {
    // A right click selects the node under the pointer first.
    if (HTREEITEM h = itemAt(screen)) TreeView_SelectItem(tree_, h);
    actions_.track(popup_.get(), hwnd_, screen);
}

void TemplateWindow::dragTo(POINT screen) {
    const HTREEITEM target = itemAt(screen);
    // The control is told only when the target changes, so moving within one item does not redraw
    // it.
    if (target != dropTarget_) {
        TreeView_SelectDropTarget(tree_, target);
        dropTarget_ = target;
    }
}

void TemplateWindow::endDrag(bool drop) {
    if (!dragging_) return;
    dragging_ = false;
    // The target is read before it is cleared; a drop on no item sends NoNode to the logic.
    const HTREEITEM target = dropTarget_;
    TreeView_SelectDropTarget(tree_, nullptr);
    dropTarget_ = nullptr;
    // Capture is released only if this window still holds it.
    if (GetCapture() == hwnd_) ReleaseCapture();
    if (drop) logic_->dropOn(keyOf(target));
}

LRESULT TemplateWindow::onTreeNotify(NMHDR* header) {
    switch (header->code) {
    case TVN_SELCHANGEDW:
        // Programmatic selections, such as selectNode, also send this notification, so they reach
        // the logic too.
        logic_->nodeSelected(keyOf(reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem));
        return 0;
    case NM_CLICK:
        PostMessageW(hwnd_, WM_TREE_CLICKED, 0, 0);
        return 0;
    case NM_DBLCLK: {
        POINT at;
        GetCursorPos(&at);
        // A double click away from any item is left to the tree.
        if (!itemAt(at)) return 0;
        // True: the node was a leaf and has been handled; otherwise the tree opens or closes it.
        return logic_->nodeDoubleClicked() ? 1 : 0;
    }
    case NM_RETURN:
        logic_->enterPressed();
        // Nonzero tells the tree that Enter has been handled.
        return 1;
    case NM_RCLICK: {
        POINT at;
        GetCursorPos(&at);
        showPopup(at);
        return 1;
    }
    case TVN_BEGINLABELEDITW:
        // FALSE lets every label edit start.
        return FALSE;
    case TVN_ENDLABELEDITW: {
        const auto* edit = reinterpret_cast<NMTVDISPINFOW*>(header);
        std::optional<std::u16string> text;
        // A null text means the edit was cancelled, so the logic gets an empty optional; returning
        // TRUE keeps the new label.
        if (edit->item.pszText) text = fromWide(edit->item.pszText);
        return logic_->labelEdited(keyOf(edit->item.hItem), text) ? TRUE : FALSE;
    }
    case TVN_BEGINDRAGW: {
        // The dragged node is the selected node; the drop goes to the node under the pointer.
        TreeView_SelectItem(tree_, reinterpret_cast<NMTREEVIEWW*>(header)->itemNew.hItem);
        dragging_ = true;
        dropTarget_ = nullptr;
        // Capturing the mouse makes WM_MOUSEMOVE and WM_LBUTTONUP reach handle() wherever the
        // pointer goes, in this window's client coordinates.
        SetCapture(hwnd_);
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT TemplateWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // Until its controls are there, the window is still being made.
    if (!status_) return DefWindowProcW(hwnd_, message, wparam, lparam);
    switch (message) {
    case WM_SIZE:
        layout();
        return 0;
    case WM_GETMINMAXINFO:
        // The smallest size the user can drag the window to.
        reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {560, 360};
        return 0;
    case WM_COMMAND:
        // The check box is the only command not routed through actions_; its state is read after
        // the click has already toggled it.
        if (LOWORD(wparam) == DisplayCheckId && HIWORD(wparam) == BN_CLICKED) {
            logic_->displayCheckClicked(SendMessageW(check_, BM_GETCHECK, 0, 0) == BST_CHECKED);
            return 0;
        }
        actions_.command(LOWORD(wparam));
        return 0;
    case WM_INITMENUPOPUP:
        // Menu check marks are refreshed from the logic just before each menu opens.
        actions_.refreshChecks(reinterpret_cast<HMENU>(wparam));
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        // Notifications from other controls fall through to DefWindowProcW.
        if (header->hwndFrom == tree_) return onTreeNotify(header);
        break;
    }
    case WM_TREE_CLICKED:
        logic_->nodeClicked();
        return 0;
    case WM_MOUSEMOVE:
        if (dragging_) {
            // The point is converted to screen coordinates, which itemAt expects.
            POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            ClientToScreen(hwnd_, &at);
            dragTo(at);
            return 0;
        }
        break;
    case WM_LBUTTONUP:
        if (dragging_) {
            POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
            ClientToScreen(hwnd_, &at);
            dragTo(at);
            // The final position is applied before the drop, so the drop goes to the node under
            // the release point.
            endDrag(true);
            return 0;
        }
        break;
    case WM_CAPTURECHANGED:
        // Losing capture to another window ends the drag without a drop; capture passing back to
        // this same window does not end it.
        if (dragging_ && reinterpret_cast<HWND>(lparam) != hwnd_) {
            dragging_ = false;
            TreeView_SelectDropTarget(tree_, nullptr);
            dropTarget_ = nullptr;
        }
        break;
    case WM_CLOSE:
        // Closing only hides the window, so its tree and text are kept for the next show().
        hide();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
