/*
 * Shows message boxes, the input box and the common open, save, folder and font dialogs, each
 * owned by whatever window owner_ returns at that moment. Open and save share fileDialog, which
 * turns the request into an OPENFILENAMEW; browseFolder and chooseFont convert the system's
 * results into the program's paths and coloured fonts.
 */
#include "win32/adapters/win_dialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "win32/support/com.h"
#include "win32/adapters/input_box.h"
#include "win32/support/fonts.h"
#include "win32/support/wide.h"

namespace tessarin::win {

void WinDialogs::message(const std::u16string& text, const std::u16string& title) {
    const std::u16string t = title.empty() ? appTitle_() : title;
    MessageBoxW(owner_(), wide(text), wide(t), MB_OK);
}

bool WinDialogs::confirm(const std::u16string& text, const std::u16string& title) {
    // Unlike message, an empty title is passed on as it is, and MB_SYSTEMMODAL keeps the box above
    // other windows.
    return MessageBoxW(owner_(), wide(text), wide(title), MB_OKCANCEL | MB_ICONQUESTION | MB_SYSTEMMODAL) == IDOK;
}

void WinDialogs::error(const std::u16string& text) {
    MessageBoxW(owner_(), wide(text), wide(appTitle_()), MB_OK | MB_ICONERROR);
}

std::optional<FileDialogResult> WinDialogs::openFile(const FileDialogRequest& request) {
    return fileDialog(request, false);
}

std::optional<FileDialogResult> WinDialogs::saveFile(const FileDialogRequest& request) {
    return fileDialog(request, true);
}

std::optional<std::u16string> WinDialogs::input(const InputRequest& request) {
    return InputBox::ask(owner_(), request);
}

std::optional<FileDialogResult> WinDialogs::fileDialog(const FileDialogRequest& request, bool save) {
    // The request separates parts with '|': "Text|*.txt|All|*.*" becomes NUL-separated pairs ended
    // by two NULs, the form OPENFILENAMEW expects.
    std::u16string filter = request.filter;
    for (auto& c : filter)
        if (c == u'|') c = u'\0';
    filter.push_back(u'\0');
    filter.push_back(u'\0');
    // The name buffer holds 32768 characters; the preset name is copied only up to size minus one,
    // so the last character stays NUL.
    std::vector<wchar_t> name(32768, L'\0');
    for (std::size_t i = 0; i < request.presetName.size() && i + 1 < name.size(); ++i)
        name[i] = static_cast<wchar_t>(request.presetName[i]);
    const std::wstring dir = request.initialDir.wstring();
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner_();
    ofn.lpstrFilter = wide(filter);
    // The filter index counts from 1 and comes back as the filter the user picked.
    ofn.nFilterIndex = static_cast<DWORD>(request.filterIndex);
    ofn.lpstrFile = name.data();
    ofn.nMaxFile = static_cast<DWORD>(name.size());
    ofn.lpstrInitialDir = dir.empty() ? nullptr : dir.c_str();
    ofn.lpstrDefExt = request.defaultExt.empty() ? nullptr : wide(request.defaultExt);
    ofn.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const BOOL ok = save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
    if (!ok) return std::nullopt;
    return FileDialogResult{std::filesystem::path(name.data()), static_cast<int>(ofn.nFilterIndex)};
}

std::optional<std::filesystem::path> WinDialogs::browseFolder(const std::u16string& title,
                                                             const std::filesystem::path& initial) {
    const ComScope com;
    const std::wstring start = initial.wstring();
    BROWSEINFOW info{};
    info.hwndOwner = owner_();
    info.lpszTitle = wide(title);
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    // The dialog opens at the last folder chosen.
    info.lpfn = [](HWND dialog, UINT message, LPARAM, LPARAM data) -> int {
        if (message == BFFM_INITIALIZED && data) SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
        return 0;
    };
    // The start folder's text lives in start until the function returns, after the dialog has
    // closed; an empty path passes 0 and the callback selects nothing.
    info.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&info);
    if (!chosen) return std::nullopt;
    wchar_t path[MAX_PATH] = {};
    const bool named = SHGetPathFromIDListW(chosen, path) != FALSE;
    CoTaskMemFree(chosen);
    // A choice with no file-system path, or an empty one, gives nullopt.
    if (!named || path[0] == 0) return std::nullopt;
    return std::filesystem::path(path);
}

std::optional<ColouredFont> WinDialogs::chooseFont(const ColouredFont& preset) {
    // A preset size of zero or less opens the dialog at 12 points.
    LOGFONTW lf = pointLogFont(preset.face, preset.size > 0 ? preset.size : 12);
    CHOOSEFONTW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner_();
    choose.lpLogFont = &lf;
    choose.Flags = CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_SCREENFONTS;
    // A system colour is shown as its present value; what comes back is a plain colour.
    choose.rgbColors = colourOf(preset.colour);
    if (!ChooseFontW(&choose)) return std::nullopt;
    ColouredFont chosen;
    chosen.face = reinterpret_cast<const char16_t*>(lf.lfFaceName);
    // iPointSize is in tenths of a point, so 115 gives 11; a zero answer keeps the preset size.
    chosen.size = choose.iPointSize > 0 ? choose.iPointSize / 10 : preset.size;
    const int colour = static_cast<int>(choose.rgbColors);
    // The window-text colour left as it was stays the system colour, so the skin keeps its text.
    const bool unchanged = preset.colour < 0 && choose.rgbColors == colourOf(preset.colour);
    chosen.colour = unchanged ? preset.colour : colour;
    return chosen;
}

}  // namespace tessarin::win
