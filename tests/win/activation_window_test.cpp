// The whole program hosted in-process with a temporary AppFolder: list clicks through the real
// list view, and the open command over a scripted file dialog.
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "hosted_app_folder.h"
#include "running_program.h"
#include <windows.h>
#include <commctrl.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

#include "base/files.h"
#include "core/clip_package.h"
#include "core/file_commands.h"
#include "app/app.h"
#include "win32/program.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;

// Every message, confirmation and error text is recorded in shown, and every confirmation is
// answered yes. Open and save dialogs take their answers from the front of answers, in order, and
// get nullopt once the queue is empty.
class ScriptedDialogs final : public Dialogs {
public:
    void message(const std::u16string& text, const std::u16string&) override { shown.push_back(text); }
    bool confirm(const std::u16string& text, const std::u16string&) override {
        shown.push_back(text);
        return true;
    }
    void error(const std::u16string& text) override { shown.push_back(text); }
    std::optional<FileDialogResult> openFile(const FileDialogRequest&) override { return next(); }
    std::optional<FileDialogResult> saveFile(const FileDialogRequest&) override { return next(); }
    std::deque<FileDialogResult> answers;
    std::vector<std::u16string> shown;

private:
    std::optional<FileDialogResult> next() {
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

class HostedWindow : public ::testing::Test {
protected:
    // Each test starts from a fresh program in its own folder, created without activation. The
    // pump lets the start-up messages be handled before the rows are cleared.
    void SetUp() override {
        wintest::prepareAppFolder(dir);
        window = std::make_unique<win::Program>(win::Program::Config{dir, false, SW_SHOWNOACTIVATE});
        ASSERT_TRUE(window->create());
        pump(200);
        app().store().clearRows();
        // The list view is told of the cleared store, so its item count matches the empty store.
        window->mainWindow().rowsChanged();
    }
    void TearDown() override {
        // The program is destroyed first and the messages its teardown causes are pumped. The
        // temporary folder member is removed only afterwards, with the fixture.
        window.reset();
        pump(50);
    }

    App& app() { return window->app(); }
    HWND list() { return window->mainWindow().listView(); }

    static void pump(int ms) { wintest::pumpFor(static_cast<DWORD>(ms)); }

    // Rows are appended to whatever the store already holds, then the list is refreshed and given
    // time to repaint.
    void setRows(std::initializer_list<std::u16string> texts) {
        for (const auto& t : texts) app().store().addRow(makeText(t));
        window->mainWindow().rowsChanged();
        pump(50);
    }

    // A real mouse click on a row: the list view tracks the button itself.
    void clickRow(int row) {
        RECT rc{};
        ASSERT_TRUE(ListView_GetItemRect(list(), row, &rc, LVIR_LABEL));
        // The click lands 8 pixels inside the row's label and halfway down it.
        const LPARAM at = MAKELPARAM(rc.left + 8, (rc.top + rc.bottom) / 2);
        // The button-up is posted first so that it waits in the queue. The sent button-down then
        // enters the list view's own tracking, which picks up the queued button-up and completes
        // the click.
        PostMessageW(list(), WM_LBUTTONUP, 0, at);
        SendMessageW(list(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        pump(300);
    }

    support::TempFolder temp{"tessarin_window"};
    fs::path dir = temp.path();
    std::unique_ptr<win::Program> window;
};

TEST_F(HostedWindow, ClickingARowPutsExactlyItsTextAndAddsNoRow) {
    setRows({u"第一行", u"second row", u"第三行 third"});
    clickRow(1);
    EXPECT_EQ(wintest::clipboardText(), u"second row");
    clickRow(2);
    EXPECT_EQ(wintest::clipboardText(), u"第三行 third");
    // Three rows after two clicks: the clipboard change a click makes is not stored as a new row.
    EXPECT_EQ(app().store().count(), 3);
    EXPECT_EQ(ListView_GetItemCount(list()), 3);
    EXPECT_EQ(app().store().selected(), 2);
}

TEST_F(HostedWindow, ActivatingAnEntryWithRichTextRestoresIt) {
    const std::u16string text = u"粗体 bold";
    Bytes unicode;
    // Builds UTF-16LE bytes including the terminating null, low byte first. For example, u'b'
    // (0x62) gives 0x62, 0x00.
    for (char16_t c : text + u'\0') {
        unicode.push_back(static_cast<std::uint8_t>(c & 0xFF));
        unicode.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    const std::string rtf = "{\\rtf1\\ansi {\\b bold}}";
    Bytes rtfBytes(rtf.begin(), rtf.end());
    // The RTF bytes are null-terminated as well.
    rtfBytes.push_back(0);
    setRows({u"plain"});
    // The RTF record carries its format name, and the test later looks that format up by name
    // rather than by the stored number.
    app().store().addRow(makeText(text), std::make_shared<const Bytes>(encodePackage(
                                           {{CF_UNICODETEXT, u"", unicode}, {0xC1FF, u"Rich Text Format", rtfBytes}})));
    window->mainWindow().rowsChanged();
    clickRow(1);
    const UINT rtfFormat = RegisterClipboardFormatW(L"Rich Text Format");
    EXPECT_TRUE(IsClipboardFormatAvailable(rtfFormat));
    EXPECT_EQ(wintest::clipboardText(), text);
    EXPECT_EQ(app().store().count(), 2);

    clickRow(0);
    // Activating the plain row replaces the whole clipboard, so the RTF format from the previous
    // row is no longer offered.
    EXPECT_FALSE(IsClipboardFormatAvailable(rtfFormat));
    EXPECT_EQ(wintest::clipboardText(), u"plain");
}

TEST_F(HostedWindow, OpeningAUtf16FileShowsItsEntries) {
    // The lines between [[begin]] and [[end]] form a single entry joined by CRLF, so the file
    // yields three rows.
    const std::u16string body = u"甲乙丙\r\n[[begin]]\r\n多行\r\n文本\r\n[[end]]\r\nlast\r\n";
    // The file starts with the UTF-16 little-endian byte order mark, followed by each character
    // low byte first.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : body) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    const fs::path file = dir / L"列表.txt";
    writeFileAtomically(file, bytes);
    ScriptedDialogs dialogs;
    // The one queued answer is consumed by the open dialog.
    dialogs.answers.push_back({file, 1});
    FileCommands commands(FileCommandsContext{app().store(), app().files(), app().loader(), dialogs, window->mainWindow(),
                                              app().ports().codepage, app().ports().shell, app().options(), app().paths()});
    commands.openWithDialog();
    pump(100);
    // Opening the file showed no message, confirmation or error.
    EXPECT_TRUE(dialogs.shown.empty());
    ASSERT_EQ(ListView_GetItemCount(list()), 3);
    wchar_t buffer[256] = {};
    ListView_GetItemText(list(), 0, 0, buffer, 256);
    EXPECT_EQ(std::wstring(buffer), L"甲乙丙");
    ListView_GetItemText(list(), 2, 0, buffer, 256);
    EXPECT_EQ(std::wstring(buffer), L"last");
    EXPECT_EQ(app().store().text(1), u"多行\r\n文本");
    // A successful open makes the file the current one.
    EXPECT_EQ(app().files().currentFile, file);
}

}  // namespace
}  // namespace tessarin

namespace tessarin {
namespace {

// The edit box shows the font the settings name for it, and follows a change of the settings.
TEST_F(HostedWindow, TheEditBoxTakesItsFontFromTheSettings) {
    // FindWindowExW returns the first EDIT child, which may be the search box, so the search
    // resumes after it.
    HWND memo = FindWindowExW(window->hwnd(), nullptr, L"EDIT", nullptr);
    // The search box above the list is an edit control too.
    if (memo == window->mainWindow().searchBox()) memo = FindWindowExW(window->hwnd(), memo, L"EDIT", nullptr);
    ASSERT_NE(memo, nullptr);
    // The face name is read from the font the control reports through WM_GETFONT.
    const auto face = [&] {
        LOGFONTW lf{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(memo, WM_GETFONT, 0, 0)), sizeof lf, &lf);
        return std::u16string(reinterpret_cast<const char16_t*>(lf.lfFaceName));
    };
    EXPECT_EQ(face(), app().options().editFontName);
    app().options().editFontName = u"黑体";
    // The option is set first and fontsChanged then applies it. The face is read again with no
    // pump in between, so the control must change during the call.
    window->mainWindow().fontsChanged();
    EXPECT_EQ(face(), u"黑体");
}

}  // namespace
}  // namespace tessarin
