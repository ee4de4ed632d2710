// Picture capture in the real program: a bitmap copied by another process lands in the first slot
// and, with the save option, as a JPEG of the same size; a press on the slot puts a bitmap back on
// the clipboard; today's "PNG" copies are kept and saved losslessly.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/files.h"
#include "clipboard_wait.h"
#include "hosted_program.h"
#include "listtools/picture_slots.h"
#include "win32/windows/picture_window.h"
#include "win32/adapters/win_pictures.h"

namespace tessarin {
namespace {

using wintest::HelperProcess;
using wintest::HostedWindow;
using wintest::pumpFor;
using wintest::pumpUntil;

std::optional<Picture> decodeFile(const std::filesystem::path& file) {
    const std::string bytes = readWholeFile(file);
    return win::decodePicture(Bytes(bytes.begin(), bytes.end()));
}

bool copyPicture(int width, int height) {
    HelperProcess copy(wintest::helperCommand(L"clip_picture.exe", std::to_wstring(width) + L" " + std::to_wstring(height)));
    return copy.started() && copy.finishPumping();
}

TEST(WinPictures, ABitmapFromAnotherProcessFillsSlotOneAndIsSavedAsAJpegOfTheSameSize) {
    HostedWindow program(L"pictures");
    ASSERT_TRUE(program.created());
    App& app = program.app();
    app.options().savePictureFiles = true;
    app.store().clearRows();

    ASSERT_TRUE(copyPicture(123, 77));
    const auto& slots = app.pictureCapture().slots();
    ASSERT_TRUE(pumpUntil([&] { return slots[0].state == SlotState::Used; }, 5000));
    EXPECT_EQ(slots[0].picture.width, 123);
    EXPECT_EQ(slots[0].picture.height, 77);
    EXPECT_EQ(slots[1].state, SlotState::Empty);

    const auto file = program.folder() / L"图片保存" / L"1.jpg";
    ASSERT_TRUE(std::filesystem::exists(file));
    const auto saved = decodeFile(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 123);
    EXPECT_EQ(saved->height, 77);
    // "图片保存后清空剪切板"
    EXPECT_EQ(CountClipboardFormats(), 0);

    // The program's own emptying leaves nothing behind that would drop the next copy.
    const std::wstring text = L"图片之后的文字 " + std::to_wstring(GetTickCount64());
    HelperProcess put(wintest::helperCommand(L"clip_put.exe", L"13 \"" + text + L"\""));
    ASSERT_TRUE(put.finishPumping());
    ASSERT_TRUE(pumpUntil([&] { return app.store().count() == 1; }, 2000));  // long before the watchdog
    EXPECT_EQ(app.store().text(0), std::u16string(text.begin(), text.end()));
}

TEST(WinPictures, APressOnASlotPutsItsBitmapBackWithoutCapturingItAgain) {
    HostedWindow program(L"pictures_press");
    ASSERT_TRUE(program.created());
    App& app = program.app();
    ASSERT_TRUE(copyPicture(50, 40));
    const auto& slots = app.pictureCapture().slots();
    ASSERT_TRUE(pumpUntil([&] { return slots[0].state == SlotState::Used; }, 5000));

    // Empty the clipboard from elsewhere, then press on the slot in the picture window.
    ASSERT_TRUE(wintest::openWithRetry([] { return OpenClipboard(nullptr) != FALSE; }));
    EmptyClipboard();
    CloseClipboard();
    pumpFor(200);
    app.commands().run(CommandId::N137);
    win::PictureWindowFrame* window = &program.window().pictureWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindowVisible(window->hwnd()));
    wchar_t title[64] = {};
    GetWindowTextW(window->hwnd(), title, 64);
    EXPECT_STREQ(title, L"查看剪切板中的图片数据");
    const POINT at = window->slotCentre(0);
    SendMessageW(window->hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageW(window->hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    pumpFor(500);

    ASSERT_TRUE(wintest::openWithRetry([] { return OpenClipboard(nullptr) != FALSE; }));
    const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP info{};
    const bool read = bitmap && GetObjectW(bitmap, sizeof info, &info) != 0;
    CloseClipboard();
    ASSERT_TRUE(read);
    EXPECT_EQ(info.bmWidth, 50);
    EXPECT_EQ(info.bmHeight, 40);
    EXPECT_EQ(slots[1].state, SlotState::Empty);  // not taken back as a new picture
    // The next picture of another program is taken again.
    ASSERT_TRUE(copyPicture(30, 20));
    ASSERT_TRUE(pumpUntil([&] { return slots[1].state == SlotState::Used; }, 5000));
    EXPECT_EQ(slots[1].picture.width, 30);
}

bool putBlock(UINT format, const Bytes& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return false;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    if (SetClipboardData(format, block)) return true;
    GlobalFree(block);
    return false;
}

TEST(WinPictures, APngCopyIsKeptWithItsTransparencyAndSavedLosslessly) {
    // A picture an earlier test left on the clipboard would be taken when the program joins the
    // chain and fill the first slot before the copy this test makes.
    ASSERT_TRUE(wintest::openWithRetry([] { return OpenClipboard(nullptr) != FALSE; }));
    EmptyClipboard();
    CloseClipboard();
    HostedWindow program(L"pictures_png");
    ASSERT_TRUE(program.created());
    App& app = program.app();
    app.options().savePictureFiles = true;
    app.commands().run(CommandId::tupianpngbaocun);
    ASSERT_TRUE(app.options().savePicturesAsPng);

    std::vector<std::uint32_t> pixels(30 * 20);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 2 ? 0x80FF0000u : 0xFF00FF00u;
    const Picture picture{30, 20, std::make_shared<const std::vector<std::uint32_t>>(pixels), true};
    win::WinPictures codec;
    const Bytes png = codec.encode(picture, PictureFormat::Png);

    // A browser's copy: "PNG" beside a device-independent bitmap.
    HWND owner = CreateWindowExW(0, L"STATIC", L"png source", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_TRUE(wintest::openWithRetry([&] { return OpenClipboard(owner) != FALSE; }));
    EmptyClipboard();
    EXPECT_TRUE(putBlock(RegisterClipboardFormatW(L"PNG"), png));
    EXPECT_TRUE(putBlock(CF_DIB, deviceIndependentBitmap(picture)));
    CloseClipboard();
    DestroyWindow(owner);

    const auto& slots = app.pictureCapture().slots();
    ASSERT_TRUE(pumpUntil([&] { return slots[0].state == SlotState::Used; }, 5000));
    EXPECT_TRUE(slots[0].picture.hasAlpha);
    EXPECT_EQ((*slots[0].picture.pixels)[1], 0x80FF0000u);
    const auto saved = decodeFile(program.folder() / L"图片保存" / L"1.png");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width, 30);
    EXPECT_EQ(saved->height, 20);
    EXPECT_EQ(*saved->pixels, pixels);
    EXPECT_FALSE(std::filesystem::exists(program.folder() / L"图片保存" / L"1.jpg"));
}

}  // namespace
}  // namespace tessarin
