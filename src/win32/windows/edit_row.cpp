/*
 * Creates and serves the main window's edit box, its two buttons, the password check box and the
 * template picture with its tool tip, all as children of the given parent. The constructor makes
 * the picture, and createEditBox() makes the rest later, so it must run before text(), setText(),
 * applyFont(), setControlFont() or sync() use those handles. Button captions come from the App's
 * command table, and each click runs the matching command.
 */
#include "win32/windows/edit_row.h"

#include <commctrl.h>

#include <algorithm>

#include "app/app.h"
#include "win32/support/fonts.h"
#include "win32/support/wide.h"
#include "win32/support/window_class.h"

namespace tessarin::win {

namespace {

constexpr int MemoId = 101;
constexpr int AddButtonId = 102;
constexpr int ClearButtonId = 103;
constexpr int PasswordBoxId = 104;
constexpr int TemplatePictureId = 105;

}  // namespace

EditRow::EditRow(App& app, HWND parent) : app_(app), parent_(parent) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    templatePicture =
        createChild(parent, L"STATIC", nullptr, SS_ICON | SS_NOTIFY | SS_CENTERIMAGE, TemplatePictureId, nullptr);
    templateIcon_.reset(static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, 24, 24, 0)));
    SendMessageW(templatePicture, STM_SETICON, reinterpret_cast<WPARAM>(templateIcon_.get()), 0);
    templatePictureTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr,
                                          instance, nullptr);
    TTTOOLINFOW tip{};
    tip.cbSize = sizeof tip;
    // TTF_IDISHWND makes uId the picture's handle, and TTF_SUBCLASS lets the tip watch that
    // control's mouse messages by itself.
    tip.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tip.hwnd = parent;
    tip.uId = reinterpret_cast<UINT_PTR>(templatePicture);
    tip.lpszText = const_cast<wchar_t*>(L"双击打开分类模板");
    SendMessageW(templatePictureTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tip));
}

void EditRow::createEditBox(HFONT font, int dpi) {
    memo = createChild(parent_, L"EDIT", L"", WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, MemoId, nullptr,
                       WS_EX_CLIENTEDGE);
    // The edit box gets its own font from the settings before the buttons are made; the buttons
    // use the font passed in.
    applyFont(dpi);
    const CommandTable& commands = app_.commands();
    addButton = createChild(parent_, L"BUTTON", wide(commands.at(CommandId::Button1).caption), BS_PUSHBUTTON,
                            AddButtonId, font);
    clearButton = createChild(parent_, L"BUTTON", wide(commands.at(CommandId::Button2).caption), BS_PUSHBUTTON,
                              ClearButtonId, font);
    passwordBox = createChild(parent_, L"BUTTON", wide(commands.at(CommandId::CheckBox1).caption), BS_AUTOCHECKBOX,
                              PasswordBoxId, font);
}

std::u16string EditRow::text() const { return windowText(memo); }

void EditRow::setText(const std::u16string& text) { SetWindowTextW(memo, wide(text)); }

std::u16string EditRow::selection() const {
    DWORD from = 0, to = 0;
    SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    const std::u16string all = text();
    // EM_GETSEL gives character offsets. For example, from 3 and to 7 returns the four characters
    // starting at 3. An empty or inverted range, or one that starts past the text, gives an empty
    // string.
    if (from >= to || from >= all.size()) return {};
    return all.substr(from, std::min<std::size_t>(to, all.size()) - from);
}

void EditRow::applyFont(int dpi) {
    // Its colours are the skin painter's.
    UniqueFont font = pointFont(app_.options().editFontName, app_.options().editFontSize, dpi);
    SendMessageW(memo, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
    // The old font is released only after the edit box has the new one. The control does not own
    // its font, so editFont_ must keep it alive.
    editFont_ = std::move(font);
    InvalidateRect(memo, nullptr, TRUE);
}

void EditRow::setControlFont(HFONT font) {
    for (HWND control : {addButton, clearButton, passwordBox})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

void EditRow::sync() {
    SendMessageW(passwordBox, BM_SETCHECK, app_.options().passwordMode ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool EditRow::onCommand(WPARAM wparam) {
    switch (LOWORD(wparam)) {
    case TemplatePictureId:
        if (HIWORD(wparam) == STN_DBLCLK) app_.commands().run(CommandId::dakaifenleimoban);
        // Any other notice from the picture, such as a single click, is still reported as handled,
        // without running a command.
        return true;
    case AddButtonId: app_.commands().run(CommandId::Button1); return true;
    case ClearButtonId: app_.commands().run(CommandId::Button2); return true;
    case PasswordBoxId: app_.commands().run(CommandId::CheckBox1); return true;
    default: return false;
    }
}

}  // namespace tessarin::win
