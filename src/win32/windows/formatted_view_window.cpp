/*
 * Hosts the formatted view: a rich edit control from msftedit.dll under a row of formatting
 * controls, plus a menu bar and a right-click menu built by ActionItems. The window is made lazily
 * by `made()`, which each public method calls first, so any of them may come before `show`. Rich
 * text goes into and out of the editor through EM_STREAMIN and EM_STREAMOUT, using the two stream
 * callbacks below. The formatting controls mirror the selection's character format in
 * `showSelectionFormat` and write changes back through `applyFormat`; `showingFormat_` keeps that
 * mirroring from being taken as the user's choices. File actions and saving go to the
 * `FormattedView` logic inside `guardedMessage`.
 */
#include "win32/windows/formatted_view_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <richedit.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "listtools/formatted_view_actions.h"
#include "listtools/rich_text.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"
#include "win32/support/centre_on_owner.h"

namespace tessarin::win {

namespace {

constexpr wchar_t WindowClass[] = L"TessarinFormattedView";
constexpr int ToolHeight = 32;

// Control ids count up from 301; ActionBase starts above them, so menu ids cannot clash with the
// controls.
enum : int {
    SaveId = 301,
    FontNameId,
    FontSizeId,
    ColourId,
    BoldId,
    ItalicId,
    UnderlineId,
    EditorId,
    // The menus' items: ActionBase + their action.
    ActionBase = 401,
};

// A read cursor over a string for EM_STREAMIN; at counts the bytes already handed to the control.
struct StreamSource {
    const std::string* data;
    std::size_t at = 0;
};

// Each call copies at most size bytes. When at reaches the end, n is 0, and a zero *read ends the
// stream. Example: 10000 bytes with a 4096-byte buffer go in as 4096, 4096 and 1808, then 0.
// Returning 0 reports no error.
DWORD CALLBACK readStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* read) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), source->data->size() - source->at);
    std::copy_n(source->data->data() + source->at, n, buffer);
    source->at += n;
    *read = static_cast<LONG>(n);
    return 0;
}

// Appends every chunk the control streams out and reports all of it as written; returning 0
// reports no error.
DWORD CALLBACK writeStream(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* written) {
    reinterpret_cast<std::string*>(cookie)->append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(size));
    *written = size;
    return 0;
}

}  // namespace

// Menu items here never show a check mark.
FormattedViewWindow::FormattedViewWindow(Later<FormattedView> logic, Dialogs& dialogs, HWND owner)
    : logic_(std::move(logic)),
      dialogs_(dialogs),
      actions_(
          ActionBase, FormattedViewActionCount, [this](int a) { runAction(static_cast<FormattedViewAction>(a)); },
          [](int) { return false; }),
      owner_(owner) {}

void FormattedViewWindow::made() {
    if (!hwnd_) create();
}

void FormattedViewWindow::create() {
    // Loading msftedit.dll registers MSFTEDIT_CLASS, which createControls needs; richEdit_ holds
    // the module.
    richEdit_.reset(LoadLibraryW(L"msftedit.dll"));
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // The result is not checked; if registration fails, CreateWindowExW fails below and throws.
    registerWindowClass(WindowClass, &windowProcFor<FormattedViewWindow>, buttonFaceBackground(),
                        LoadIconW(instance, MAKEINTRESOURCEW(1)));
    hwnd_ = CreateWindowExW(0, WindowClass, L"用带格式的浏览器查看当前文本", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, 780, 540, owner_, nullptr, instance, this);
    if (!hwnd_) throw std::runtime_error("Cannot create the formatted view");
    // Until the controls exist, handle passes every message to DefWindowProcW, because editor_ is
    // still null.
    createControls();
    // Any WM_SIZE sent during creation came before editor_ existed and was passed by, so the first
    // layout is done here.
    layout();
}

FormattedViewWindow::~FormattedViewWindow() {
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void FormattedViewWindow::createControls() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    font_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    HFONT f = font_.get();
    save_ = createChild(hwnd_, L"BUTTON", L"保存修改", BS_PUSHBUTTON, SaveId, f);
    fontName_ = createChild(hwnd_, L"COMBOBOX", L"", CBS_DROPDOWN | WS_VSCROLL | CBS_AUTOHSCROLL, FontNameId, f);
    fontSize_ = createChild(hwnd_, L"COMBOBOX", L"", CBS_DROPDOWN | WS_VSCROLL, FontSizeId, f);
    colour_ = createChild(hwnd_, L"BUTTON", L"字体颜色", BS_PUSHBUTTON, ColourId, f);
    bold_ = createChild(hwnd_, L"BUTTON", L"B", BS_AUTOCHECKBOX | BS_PUSHLIKE, BoldId, f);
    italic_ = createChild(hwnd_, L"BUTTON", L"I", BS_AUTOCHECKBOX | BS_PUSHLIKE, ItalicId, f);
    underline_ = createChild(hwnd_, L"BUTTON", L"U", BS_AUTOCHECKBOX | BS_PUSHLIKE, UnderlineId, f);
    editor_ = createChild(hwnd_, MSFTEDIT_CLASS, L"",
                      WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_TABSTOP, EditorId,
                      nullptr, WS_EX_CLIENTEDGE);
    // Raises the editor's text limit far above its small default, so long documents are not cut
    // short.
    SendMessageW(editor_, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    // Without a default format the control starts from the system font, which is bold: rich text
    // that does not say "\plain" would then show every run bold.
    CHARFORMAT2W regular{};
    regular.cbSize = sizeof regular;
    // Only bold, italic, underline and size are in the mask, so the default face is left alone.
    // With dwEffects zero, all three effects are off. yHeight is in twips: 12 * 20 is 12 points.
    regular.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_SIZE;
    regular.yHeight = 12 * 20;
    SendMessageW(editor_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&regular));
    // Selection changes refresh the format controls; mouse events arrive as EN_MSGFILTER, which
    // opens the right-click menu.
    SendMessageW(editor_, EM_SETEVENTMASK, 0, ENM_SELCHANGE | ENM_MOUSEEVENTS);

    fillFontNames();
    for (std::u16string_view item : kFontSizeItems)
        SendMessageW(fontSize_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(std::u16string(item))));

    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    const std::pair<HWND, const wchar_t*> hints[] = {
        {save_, L"保存当前修改，但是并未保存到文件"}, {fontName_, L"字体名称"}, {fontSize_, L"字体大小"},
        {colour_, L"设置字体颜色"}, {bold_, L"粗体"}, {italic_, L"斜体"}, {underline_, L"下划线"}};
    for (const auto& [tool, hint] : hints) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = hwnd_;
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        info.lpszText = const_cast<wchar_t*>(hint);
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }

    SetMenu(hwnd_, actions_.menuBar(formattedViewItems().bar));  // the window destroys its menu bar
    editMenu_ = actions_.popup(formattedViewItems().popup);
}

void FormattedViewWindow::fillFontNames() {
    std::vector<std::wstring> names;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    WindowDC dc(nullptr);
    EnumFontFamiliesExW(
        dc.get(), &lf,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM p) -> int {
            // Vertical variants ("@宋体") are not offered.
            if (font->lfFaceName[0] != L'@') reinterpret_cast<std::vector<std::wstring>*>(p)->push_back(font->lfFaceName);
            return 1;
        },
        reinterpret_cast<LPARAM>(&names), 0);
    // Each face is listed once per character set, so sorting and unique leave one entry per name.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::wstring& name : names) SendMessageW(fontName_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void FormattedViewWindow::layout() {
    RECT rc;
    GetClientRect(hwnd_, &rc);
    int x = 4;
    // Places the controls left to right with a 4-pixel gap. The combo boxes get a larger height,
    // which sets how far their lists drop. Example: save at 4, font names at 88, sizes at 262,
    // colour at 376.
    const auto place = [&](HWND h, int width, int height = 26) {
        MoveWindow(h, x, 3, width, height, TRUE);
        x += width + 4;
    };
    place(save_, 80);
    place(fontName_, 170, 320);
    place(fontSize_, 110, 240);
    place(colour_, 72);
    place(bold_, 28);
    place(italic_, 28);
    place(underline_, 28);
    // The editor fills the rest below ToolHeight, and stays at least 10 pixels tall however small
    // the window is.
    MoveWindow(editor_, 0, ToolHeight, rc.right, std::max<int>(rc.bottom - ToolHeight, 10), TRUE);
}

void FormattedViewWindow::show() {
    made();
    // Only the first show centres the window; later shows leave it where the user put it.
    if (!placed_) {
        // Over the centre of the main window.
        centreOnOwner(hwnd_, owner_, nullptr, SWP_NOACTIVATE);
        placed_ = true;
    }
    ShowWindow(hwnd_, SW_SHOW);
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd_);
    SetFocus(editor_);
    // The controls are refreshed to match wherever the caret now is.
    showSelectionFormat();
}

void FormattedViewWindow::setDocument(const std::string& rtf) {
    made();
    StreamSource source{&rtf};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &readStream;
    // Rich text replaces the whole document; anything else comes in as its text.
    const WPARAM kind = rtf.starts_with("{\\rtf") ? SF_RTF : SF_TEXT;
    SendMessageW(editor_, EM_STREAMIN, kind, reinterpret_cast<LPARAM>(&stream));
    SendMessageW(editor_, EM_SETSEL, 0, 0);
    // With the caret at the start and the modified flag cleared, the freshly loaded document
    // counts as unchanged.
    SendMessageW(editor_, EM_SETMODIFY, FALSE, 0);
    showSelectionFormat();
}

// Always streams out rich text, whatever kind setDocument took in.
std::string FormattedViewWindow::document() {
    made();
    std::string rtf;
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&rtf);
    stream.pfnCallback = &writeStream;
    SendMessageW(editor_, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&stream));
    return rtf;
}

std::u16string FormattedViewWindow::text() {
    made();
    // The length is counted with CR LF line breaks, to match GT_USECRLF in the read below, and
    // GTL_PRECISE makes it exact, not an estimate.
    GETTEXTLENGTHEX length{GTL_USECRLF | GTL_PRECISE | GTL_NUMCHARS, 1200};
    const auto n = static_cast<std::size_t>(SendMessageW(editor_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
    if (n == 0) return {};
    // One extra place for the terminating null that EM_GETTEXTEX writes; cb is in bytes, so it is
    // (n + 1) * 2.
    std::u16string text(n + 1, u'\0');
    GETTEXTEX get{};
    get.cb = static_cast<DWORD>((n + 1) * sizeof(char16_t));
    get.flags = GT_USECRLF;
    get.codepage = 1200;
    const auto got = SendMessageW(editor_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get),
                                  reinterpret_cast<LPARAM>(wide(text.data())));
    // got is the count of characters copied, without the null, so resizing trims the terminator; a
    // negative result leaves an empty string.
    text.resize(static_cast<std::size_t>(std::max<LRESULT>(got, 0)));
    return text;
}

void FormattedViewWindow::copyAll() {
    made();
    // Selects everything, copies it, then collapses the selection to the start; the earlier
    // selection is not restored.
    SendMessageW(editor_, EM_SETSEL, 0, -1);
    SendMessageW(editor_, WM_COPY, 0, 0);
    SendMessageW(editor_, EM_SETSEL, 0, 0);
}

void FormattedViewWindow::setEditable(bool editable) {
    made();
    EnableWindow(save_, editable);
    if (HMENU bar = GetMenu(hwnd_)) {
        // Position 0 is the bar's first menu, which is enabled or greyed along with the save
        // button; DrawMenuBar repaints the bar so the change shows.
        EnableMenuItem(bar, 0, MF_BYPOSITION | (editable ? MF_ENABLED : MF_GRAYED));
        DrawMenuBar(hwnd_);
    }
}

// Sent as a real click would be, so saving takes the same path through command and guardedMessage.
void FormattedViewWindow::pressSave() { SendMessageW(hwnd_, WM_COMMAND, MAKEWPARAM(SaveId, BN_CLICKED), reinterpret_cast<LPARAM>(save_)); }

void FormattedViewWindow::showSelectionFormat() {
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(editor_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    // While this is set, command ignores any CBN_SELCHANGE arriving during the updates below.
    showingFormat_ = true;
    // When the selection mixes faces, CFM_FACE comes back cleared, and the box shows its prompt
    // text instead.
    const LRESULT face = (cf.dwMask & CFM_FACE) ? SendMessageW(fontName_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                               reinterpret_cast<LPARAM>(cf.szFaceName))
                                                : CB_ERR;
    SendMessageW(fontName_, CB_SETCURSEL, face == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(face), 0);
    if (face == CB_ERR) SetWindowTextW(fontName_, L"字体名称");
    // yHeight is in twips: 240 / 20 rounds to 12 points, which fontSizeItem maps to a list item. A
    // result of -1 clears the selection, and the prompt is shown.
    const int item = (cf.dwMask & CFM_SIZE) ? fontSizeItem(static_cast<int>(std::lround(cf.yHeight / 20.0))) : -1;
    SendMessageW(fontSize_, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    if (item < 0) SetWindowTextW(fontSize_, L"字体大小");
    // An effect counts only where the mask says it is the same across the whole selection.
    const auto on = [&](DWORD mask, DWORD effect) { return (cf.dwMask & mask) && (cf.dwEffects & effect); };
    Button_SetCheck(bold_, on(CFM_BOLD, CFE_BOLD) ? BST_CHECKED : BST_UNCHECKED);
    Button_SetCheck(italic_, on(CFM_ITALIC, CFE_ITALIC) ? BST_CHECKED : BST_UNCHECKED);
    Button_SetCheck(underline_, on(CFM_UNDERLINE, CFE_UNDERLINE) ? BST_CHECKED : BST_UNCHECKED);
    showingFormat_ = false;
}

// Only the members named in mask are applied; set fills them in.
void FormattedViewWindow::applyFormat(DWORD mask, const std::function<void(CHARFORMAT2W&)>& set) {
    CHARFORMAT2W cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = mask;
    set(cf);
    SendMessageW(editor_, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

void FormattedViewWindow::chooseColour() {
    CHARFORMAT2W current{};
    current.cbSize = sizeof current;
    SendMessageW(editor_, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&current));
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = hwnd_;
    // The dialog opens on the selection's colour; customColours_ keeps the user's custom colours
    // from one call to the next.
    choose.rgbResult = current.crTextColor;
    choose.lpCustColors = customColours_;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (!ChooseColorW(&choose)) return;
    applyFormat(CFM_COLOR, [&](CHARFORMAT2W& cf) {
        cf.crTextColor = choose.rgbResult;
        cf.dwEffects = 0;  // not the automatic colour
    });
    SetFocus(editor_);
}

void FormattedViewWindow::run(const std::function<void(FormattedView&)>& action) {
    // Each call into the logic runs inside guardedMessage with dialogs_.
    guardedMessage(dialogs_, [&] {
        action(*logic_);
        return 0;
    });
}

void FormattedViewWindow::runAction(FormattedViewAction action) {
    // The files are the formatted view's; editing is the editor's own.
    switch (action) {
    case FormattedViewAction::OpenHtml: run([](FormattedView& v) { v.openHtmlFile(); }); return;
    case FormattedViewAction::SaveHtml: run([](FormattedView& v) { v.saveHtmlFile(); }); return;
    case FormattedViewAction::OpenStream: run([](FormattedView& v) { v.openStreamFile(); }); return;
    case FormattedViewAction::SaveStream: run([](FormattedView& v) { v.saveStreamFile(); }); return;
    case FormattedViewAction::Undo: SendMessageW(editor_, WM_UNDO, 0, 0); return;
    case FormattedViewAction::Cut: SendMessageW(editor_, WM_CUT, 0, 0); return;
    case FormattedViewAction::Copy: SendMessageW(editor_, WM_COPY, 0, 0); return;
    case FormattedViewAction::Paste: SendMessageW(editor_, WM_PASTE, 0, 0); return;
    case FormattedViewAction::Delete: SendMessageW(editor_, WM_CLEAR, 0, 0); return;
    case FormattedViewAction::SelectAll: SendMessageW(editor_, EM_SETSEL, 0, -1); return;
    }
}

void FormattedViewWindow::command(int id, int code) {
    // Menu ids go to actions_ first; the rest belong to this window's own controls.
    if (actions_.command(id)) return;
    switch (id) {
    case SaveId: run([](FormattedView& v) { v.saveChanges(); }); return;
    case ColourId: chooseColour(); return;
    case BoldId:
    case ItalicId:
    case UnderlineId: {
        const DWORD mask = id == BoldId ? CFM_BOLD : id == ItalicId ? CFM_ITALIC : CFM_UNDERLINE;
        const DWORD effect = id == BoldId ? CFE_BOLD : id == ItalicId ? CFE_ITALIC : CFE_UNDERLINE;
        // BS_AUTOCHECKBOX has already toggled the button, so its new state is the one applied.
        const bool down = Button_GetCheck(GetDlgItem(hwnd_, id)) == BST_CHECKED;
        applyFormat(mask, [&](CHARFORMAT2W& cf) { cf.dwEffects = down ? effect : 0; });
        SetFocus(editor_);
        return;
    }
    case FontNameId:
    case FontSizeId: {
        HWND box = id == FontNameId ? fontName_ : fontSize_;
        // Closing a drop-down list gives the focus back to the editor, whether or not anything was
        // picked.
        if (code == CBN_CLOSEUP) {
            SetFocus(editor_);
            return;
        }
        if (code != CBN_SELCHANGE || showingFormat_) return;
        const auto item = static_cast<int>(SendMessageW(box, CB_GETCURSEL, 0, 0));
        if (item < 0) return;
        if (id == FontSizeId) {
            // Items map through kHtmlSizePoints, with the index capped at 6, so every item past
            // the seventh takes the seventh size. Example: item 2 gives kHtmlSizePoints[2] * 20
            // twips.
            applyFormat(CFM_SIZE, [&](CHARFORMAT2W& cf) { cf.yHeight = kHtmlSizePoints[std::min(item, 6)] * 20; });
        } else {
            wchar_t face[LF_FACESIZE] = {};
            // A name that would not fit in LF_FACESIZE together with its null is skipped rather
            // than cut.
            if (SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(item), 0) >= LF_FACESIZE) return;
            SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(face));
            applyFormat(CFM_FACE | CFM_CHARSET, [&](CHARFORMAT2W& cf) {
                lstrcpynW(cf.szFaceName, face, LF_FACESIZE);
                cf.bCharSet = DEFAULT_CHARSET;
            });
        }
        return;
    }
    default: return;
    }
}

LRESULT FormattedViewWindow::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    // Until its editor is there, the window is still being made.
    if (!editor_) return DefWindowProcW(hwnd_, message, wparam, lparam);
    switch (message) {
    case WM_SIZE:
        layout();
        return 0;
    case WM_SETFOCUS:
        SetFocus(editor_);
        return 0;
    case WM_COMMAND:
        command(LOWORD(wparam), HIWORD(wparam));
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        // Only the editor's notifications are handled; any others go on to DefWindowProcW.
        if (header->hwndFrom != editor_) break;
        if (header->code == EN_SELCHANGE) showSelectionFormat();
        if (header->code == EN_MSGFILTER) {
            // The MSGFILTER structure begins with its NMHDR, so the same lparam is read as the
            // larger structure.
            const auto* filter = reinterpret_cast<const MSGFILTER*>(lparam);
            if (filter->msg == WM_RBUTTONUP) {
                POINT at;
                GetCursorPos(&at);
                actions_.track(editMenu_.get(), hwnd_, at);
                // A nonzero return tells the editor to drop the message, so its own handling of
                // the click does not follow the menu.
                return 1;
            }
        }
        return 0;
    }
    case WM_CLOSE:
        // Closing only hides the window; it stays made, with its document, for the next show.
        ShowWindow(hwnd_, SW_HIDE);
        run([](FormattedView& v) { v.closed(); });
        return 0;
    case WM_DESTROY:
        // With both handles cleared, made() builds a fresh window next time and the destructor
        // skips DestroyWindow.
        editor_ = nullptr;
        hwnd_ = nullptr;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

}  // namespace tessarin::win
