// Picture capture: the ten slots and their pointer, the numbered files of "图片保存", the picture
// window's commands and the watchdog's picture check, over the fakes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/files.h"
#include "listtools/picture_numbers.h"
#include "listtools/picture_slots.h"
#include "support/app_on_fakes.h"
#include "support/temp_folder.h"

namespace tessarin::support {
namespace {

namespace fs = std::filesystem;
using fakes::FakeFormat;
using fakes::solidPicture;

std::vector<SlotState> states(const PictureSlots& slots) {
    std::vector<SlotState> out;
    for (int i = 0; i < PictureSlots::Count; ++i) out.push_back(slots[i].state);
    return out;
}

// Slots 0..9 used by pictures 0..9 (their widths tell them apart), the pointer back at the first.
PictureSlots fullSlots() {
    PictureSlots slots;
    for (int i = 0; i < PictureSlots::Count; ++i) slots.store(solidPicture(i + 1, 1));
    return slots;
}

TEST(PictureSlots, ElevenPicturesFillTheSlotsInOrderAndTheEleventhReplacesTheFirst) {
    PictureSlots slots;
    for (int i = 0; i < PictureSlots::Count; ++i) {
        EXPECT_EQ(slots.store(solidPicture(i + 1, 1)), i);
        EXPECT_EQ(slots.nextSlot(), (i + 1) % PictureSlots::Count);  // after the tenth: the first again
    }
    EXPECT_EQ(slots.store(solidPicture(99, 1)), 0);
    EXPECT_EQ(slots[0].picture.width, 99);
    EXPECT_EQ(slots[1].picture.width, 2);
    EXPECT_EQ(slots.nextSlot(), 1);
}

TEST(PictureSlots, SlotChoiceWithEveryMixOfEmptyUsedAndLocked) {
    {
        // An empty slot comes first, even one behind the pointer.
        PictureSlots slots = fullSlots();
        for (int i = 0; i < 5; ++i) slots.store(solidPicture(50, 1));  // pointer at slot 5
        slots.remove(2);
        EXPECT_EQ(slots.choose(), 2);
        EXPECT_EQ(slots.store(solidPicture(60, 1)), 2);
        EXPECT_EQ(slots.nextSlot(), 3);
    }
    {
        // From the pointer on, locked slots are passed over.
        PictureSlots slots = fullSlots();
        for (int i = 0; i < 4; ++i) slots.store(solidPicture(50, 1));  // pointer at slot 4
        slots.lock(4);
        slots.lock(5);
        EXPECT_EQ(slots.choose(), 6);
    }
    {
        // Nothing free from the pointer to the end: the search goes on from the first slot.
        PictureSlots slots = fullSlots();
        for (int i = 0; i < 7; ++i) slots.store(solidPicture(50, 1));  // pointer at slot 7
        for (int i = 5; i < PictureSlots::Count; ++i) slots.lock(i);
        slots.lock(0);
        EXPECT_EQ(slots.choose(), 1);
    }
    {
        // Slots 1 to 9 locked and 10 used: every new picture goes to slot 10.
        PictureSlots slots = fullSlots();
        for (int i = 0; i < 9; ++i) slots.lock(i);
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(slots.store(solidPicture(70 + round, 1)), 9);
            EXPECT_EQ(slots.nextSlot(), 0);
        }
        EXPECT_EQ(slots[9].picture.width, 72);
    }
    {
        // Every slot locked: nothing is kept and nothing changes.
        PictureSlots slots = fullSlots();
        slots.lockAll();
        EXPECT_EQ(slots.choose(), -1);
        EXPECT_EQ(slots.store(solidPicture(80, 1)), -1);
        EXPECT_EQ(slots.nextSlot(), 0);
        for (int i = 0; i < PictureSlots::Count; ++i) EXPECT_EQ(slots[i].picture.width, i + 1);
    }
}

TEST(PictureSlots, CommandsChangeStatesAndTheMenuFollowsThem) {
    using S = SlotState;
    PictureSlots slots;
    slots.store(solidPicture(1, 1));
    slots.store(solidPicture(2, 1));
    slots.store(solidPicture(3, 1));
    slots.lock(1);
    slots.lock(3);  // empty: stays empty
    slots.unlock(0);  // used: stays used
    EXPECT_EQ(states(slots), (std::vector<S>{S::Used, S::Locked, S::Used, S::Empty, S::Empty, S::Empty, S::Empty,
                                             S::Empty, S::Empty, S::Empty}));
    EXPECT_EQ(slots.menuState(0), (SlotMenuState{true, true, false, true}));
    EXPECT_EQ(slots.menuState(1), (SlotMenuState{true, false, true, true}));
    EXPECT_EQ(slots.menuState(3), SlotMenuState{});
    EXPECT_EQ(slots.menuState(-1), SlotMenuState{});

    // A drag swaps pictures and states; onto an empty slot it leaves the source empty.
    slots.swap(1, 5);
    EXPECT_EQ(slots[5].state, S::Locked);
    EXPECT_EQ(slots[5].picture.width, 2);
    EXPECT_EQ(slots[1].state, S::Empty);
    EXPECT_EQ(slots[1].picture.pixels, nullptr);

    slots.removeUnlocked();
    EXPECT_EQ(states(slots)[0], S::Empty);
    EXPECT_EQ(states(slots)[5], S::Locked);
    slots.lockAll();
    slots.unlockAll();
    EXPECT_EQ(states(slots)[5], S::Used);
    slots.removeAll();
    EXPECT_EQ(states(slots), std::vector<S>(PictureSlots::Count, S::Empty));
    EXPECT_EQ(slots.nextSlot(), 0);
}

TEST(PictureSlots, LabelsAndLayout) {
    EXPECT_EQ(slotLabel(SlotState::Empty).text, u"空");
    EXPECT_EQ(slotLabel(SlotState::Used).text, u"已用");
    EXPECT_EQ(slotLabel(SlotState::Locked).text, u"已锁定");
    EXPECT_FALSE(slotLabel(SlotState::Used).red);
    EXPECT_TRUE(slotLabel(SlotState::Locked).red);

    using L = PictureWindowLayout;
    EXPECT_EQ(L::box(0).left, 24);
    EXPECT_EQ(L::box(0).top, 48);
    EXPECT_EQ(L::box(6).left, 24 + 140);
    EXPECT_EQ(L::box(6).top, 48 + 165);
    EXPECT_EQ(L::label(6).left, 24 + 140 + 20);
    EXPECT_EQ(L::label(6).top, 48 + 165 + 105 + 10);
    EXPECT_EQ(L::slotAt({24, 48}), 0);
    EXPECT_EQ(L::slotAt({24 + 4 * 140 + 129, 48 + 165 + 104}), 9);
    EXPECT_EQ(L::slotAt({24 + 130, 60}), -1);  // between two boxes
    EXPECT_EQ(L::slotAt({30, 48 + 110}), -1);  // on a label
}

TEST(PictureSlots, ThumbnailKeepsTheAspectRatioCentred) {
    struct Case {
        int width, height;
        Rect expected;
    } cases[] = {
        {260, 105, {0, 26, 130, 79}},    // wide: the width fills the box
        {105, 210, {38, 0, 91, 105}},    // tall: the height fills it
        {13, 10, {0, 2, 130, 102}},      // small pictures grow to the box
        {130, 105, {0, 0, 130, 105}},    // the box's own shape
        {4000, 1, {0, 52, 130, 53}},     // never thinner than a pixel
        {0, 10, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rect r = fitPicture(c.width, c.height, {0, 0, 130, 105});
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}))
            << c.width << "x" << c.height;
    }
}

// --- the numbered files ---

void touch(const fs::path& file) { std::ofstream(file, std::ios::binary) << "x"; }

std::string read(const fs::path& file) { return readWholeFile(file); }

TEST(PictureNumbers, TheSmallestFreeNumberWithGapsOtherNamesAndDeletedFiles) {
    TempFolder folder("tessarin_numbers");
    const fs::path dir = folder.path() / u"图片保存";
    fs::create_directories(dir);
    for (const char* name : {"1.jpg", "2.JPG", "4.png", "05.jpg", "3.txt", "x.jpg", "6"}) touch(dir / name);
    fs::create_directories(dir / "7.jpg");  // a folder of that name takes the number too
    PictureNumbers numbers(dir);
    EXPECT_EQ(numbers.saveNew("a", u".jpg"), 3);
    EXPECT_EQ(numbers.saveNew("b", u".jpg"), 5);
    EXPECT_EQ(numbers.saveNew("c", u".png"), 6);
    EXPECT_EQ(numbers.saveNew("d", u".jpg"), 8);
    EXPECT_EQ(read(dir / "3.jpg"), "a");
    EXPECT_EQ(read(dir / "6.png"), "c");
    EXPECT_EQ(read(dir / "05.jpg"), "x");
    // A file deleted meanwhile frees its number again.
    fs::remove(dir / "2.JPG");
    EXPECT_EQ(numbers.saveNew("e", u".jpg"), 2);
    EXPECT_EQ(numbers.saveNew("f", u".jpg"), 9);
}

TEST(PictureNumbers, AFileAnotherProgramMadeIsNeverWrittenOver) {
    TempFolder folder("tessarin_numbers");
    const fs::path dir = folder.path() / u"图片保存";
    PictureNumbers numbers(dir);  // the folder does not exist yet
    EXPECT_EQ(numbers.saveNew("one", u".jpg"), 1);
    // Another program writes 2.png and the folder's time stays as it was (a coarse clock).
    const auto time = fs::last_write_time(dir);
    touch(dir / "2.png");
    fs::last_write_time(dir, time);
    EXPECT_EQ(numbers.saveNew("three", u".jpg"), 3);
    EXPECT_EQ(read(dir / "2.png"), "x");
    EXPECT_FALSE(fs::exists(dir / "2.jpg"));
}

// --- capture through the monitor ---

class PictureApp : public AppOnFakes {
public:
    PictureApp() {
        for (const char16_t* name : {u"image图片组暂存.wav", u"图片保存.wav", u"image图片组单击.wav"})
            touch(folder / u"音效" / name);
        app->store().clearRows();
    }
    // Another program copies a picture as a device-independent bitmap.
    void copyPicture(int width, int height, std::uint32_t colour = 0xFF112233) {
        clipboard.externalSet({{cf::Dib, fakes::dibOf(solidPicture(width, height, colour))}, {cf::Bitmap, {}}});
        loop.runPending();
    }
    // The same, without a notification (a viewer broke the chain).
    void copyPictureUnnoticed(int width, int height) {
        auto handler = std::move(clipboard.onChanged);
        clipboard.onChanged = nullptr;
        clipboard.externalSet({{cf::Dib, fakes::dibOf(solidPicture(width, height))}});
        clipboard.onChanged = std::move(handler);
    }
    // The watchdog's next look. True when it posted the picture on the clipboard again (with every
    // picture saved and the clipboard emptied after each save, a picture there was missed).
    bool watchdogPostsThePictureAgain() {
        sound.played.clear();
        loop.runFor(ClipboardMonitor::WatchdogInterval);
        loop.runPending();
        return played(u"出错.wav");
    }
    fs::path pictureFolder() const { return folder / u"图片保存"; }
    const PictureSlots& slots() { return app->pictureCapture().slots(); }
};

TEST(PictureCapture, ACopiedPictureGoesIntoTheFirstSlotWithItsCue) {
    PictureApp f;
    f.copyPicture(40, 30);
    EXPECT_EQ(f.slots()[0].state, SlotState::Used);
    EXPECT_EQ(f.slots()[0].picture.width, 40);
    EXPECT_EQ(f.slots()[0].picture.height, 30);
    EXPECT_EQ(f.slots().nextSlot(), 1);
    EXPECT_EQ(f.app->store().count(), 0);  // a picture is no list entry
    EXPECT_EQ(f.pictureWindow.changes, 1);
    EXPECT_EQ(f.sound.played, std::vector<std::u16string>{u"image图片组暂存.wav"});
    EXPECT_EQ(f.passOns(), 1);
    EXPECT_FALSE(fs::exists(f.pictureFolder() / "1.jpg"));
}

TEST(PictureCapture, FormatsThatHoldAPictureAndCopiesThatDoNot) {
    struct Case {
        const char* name;
        std::vector<FakeFormat> formats;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"Bitmap", {{cf::Bitmap, {}}}, true},
        {"Metafile", {{cf::MetafilePict, {}}}, true},
        {"DibOnly", {{cf::Dib, fakes::dibOf(solidPicture(3, 3))}}, true},
        {"FileList", {{cf::HDrop, Bytes{1, 2, 3}}}, false},
    };
    for (const Case& c : cases) {
        PictureApp f;
        f.clipboard.externalSet(c.formats);
        f.loop.runPending();
        EXPECT_EQ(f.slots()[0].state == SlotState::Used, c.kept) << c.name;
    }
    {
        // Today's programs: a "PNG" block (kept with its transparency).
        PictureApp f;
        const std::uint32_t png = f.clipboard.registerFormat(u"PNG");
        f.clipboard.externalSet({{png, fakes::fakeEncoded(PictureFormat::Png, 7, 5)}});
        f.loop.runPending();
        EXPECT_EQ(f.slots()[0].picture.width, 7);
        EXPECT_TRUE(f.slots()[0].picture.hasAlpha);
    }
    {
        // Text and a picture together (a word processor's copy) is a list entry.
        PictureApp f;
        f.clipboard.externalCopyText(u"带图的文字");
        auto formats = f.clipboard.contents();
        formats.push_back({cf::Bitmap, {}});
        f.clipboard.externalSet(formats);
        f.loop.runPending();
        EXPECT_EQ(f.slots()[0].state, SlotState::Empty);
        EXPECT_EQ(f.rowTexts(), std::vector<std::u16string>{u"带图的文字"});
    }
    {
        // Picture monitoring off.
        PictureApp f;
        f.app->options().capturePictures = false;
        f.copyPicture(5, 5);
        EXPECT_EQ(f.slots()[0].state, SlotState::Empty);
    }
}

TEST(PictureCapture, SavedAsTheNextNumberedFileThenTheClipboardIsEmptied) {
    PictureApp f;
    f.app->options().savePictureFiles = true;
    f.copyPicture(64, 48);
    EXPECT_EQ(read(f.pictureFolder() / "1.jpg"), "FAKEJPEG 64x48");
    EXPECT_EQ(f.slots()[0].state, SlotState::Used);
    EXPECT_TRUE(f.clipboard.contents().empty());  // "图片保存后清空剪切板"
    EXPECT_EQ(f.sound.played, std::vector<std::u16string>{u"图片保存.wav"});  // not the slot's cue

    // The emptied clipboard records nothing; the next copy of a text is recorded at once.
    f.loop.runPending();
    f.copy(u"下一条");
    EXPECT_EQ(f.rowTexts(), std::vector<std::u16string>{u"下一条"});

    // The next picture takes the next number; with the PNG option, as lossless PNG.
    f.app->commands().run(CommandId::tupianpngbaocun);
    f.copyPicture(10, 20);
    EXPECT_EQ(read(f.pictureFolder() / "2.png"), "FAKEPNG 10x20");
    EXPECT_FALSE(fs::exists(f.pictureFolder() / "2.jpg"));

    // Without emptying, the picture stays on the clipboard.
    f.app->options().clearAfterPictureSave = false;
    f.copyPicture(3, 3);
    EXPECT_FALSE(f.clipboard.contents().empty());
    EXPECT_TRUE(fs::exists(f.pictureFolder() / "3.png"));
}

TEST(PictureCapture, AllSlotsLockedStillSavesTheFileSilently) {
    PictureApp f;
    for (int i = 0; i < PictureSlots::Count; ++i) f.copyPicture(i + 1, 1);
    f.app->pictureCapture().lockAll();
    f.app->options().savePictureFiles = true;
    f.sound.played.clear();
    f.copyPicture(99, 1);
    for (int i = 0; i < PictureSlots::Count; ++i) EXPECT_EQ(f.slots()[i].picture.width, i + 1);
    EXPECT_TRUE(f.dialogs.shown.empty());
    EXPECT_EQ(read(f.pictureFolder() / "1.jpg"), "FAKEJPEG 99x1");
}

TEST(PictureCapture, SavingFailuresAreToldInTheProgramsWords) {
    {
        PictureApp f;
        f.app->options().savePictureFiles = true;
        f.pictures.failEncode = true;
        f.copyPicture(5, 5);
        ASSERT_EQ(f.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.dialogs.shown[0].text, u"保存时遇到未知错误！");
        EXPECT_EQ(f.dialogs.shown[0].title, u"出错");
        EXPECT_FALSE(f.clipboard.contents().empty());  // the picture is not lost
        // The watchdog does not post a picture that cannot be saved again and again.
        f.loop.runFor(3 * ClipboardMonitor::WatchdogInterval);
        EXPECT_EQ(f.dialogs.shown.size(), 1u);
        EXPECT_FALSE(f.played(u"出错.wav"));
    }
    {
        PictureApp f;
        f.app->options().savePictureFiles = true;
        fs::create_directories(f.pictureFolder());
        for (int n = 1; n <= PictureNumbers::Limit; ++n)
            std::ofstream(f.pictureFolder() / (std::to_string(n) + ".jpg")).flush();
        f.copyPicture(5, 5);
        ASSERT_EQ(f.dialogs.shown.size(), 1u);
        EXPECT_EQ(f.dialogs.shown[0].text, u"无法保存！文件数大于65000");
        EXPECT_EQ(f.dialogs.shown[0].title, u"出错");
        // One number freed: the next picture takes it.
        fs::remove(f.pictureFolder() / "64999.jpg");
        f.copyPicture(6, 6);
        EXPECT_EQ(read(f.pictureFolder() / "64999.jpg"), "FAKEJPEG 6x6");
    }
}

TEST(PictureCapture, APressOnASlotPutsItsPictureBackWithoutCapturingItAgain) {
    PictureApp f;
    f.copyPicture(8, 6, 0xFF0000FF);
    f.copyPicture(4, 2, 0xFF00FF00);
    f.sound.played.clear();
    f.app->pictureCapture().press(0);
    EXPECT_EQ(f.sound.played, std::vector<std::u16string>{u"image图片组单击.wav"});
    // The clipboard holds the slot's picture, as a bitmap other programs can paste.
    {
        auto opened = f.clipboard.tryOpen();
        const auto back = f.pictures.readClipboard();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width, 8);
        EXPECT_EQ(*back->pixels, *f.slots()[0].picture.pixels);
    }
    f.loop.runPending();  // the notification of our own change is not taken into a slot
    EXPECT_EQ(f.slots()[2].state, SlotState::Empty);
    // Nor does the watchdog take the program's own picture for a missed one.
    f.app->options().savePictureFiles = true;
    EXPECT_FALSE(f.watchdogPostsThePictureAgain());
    EXPECT_FALSE(fs::exists(f.pictureFolder() / "1.jpg"));
    f.app->options().savePictureFiles = false;
    // The next picture from another program is captured again.
    f.copyPicture(1, 1);
    EXPECT_EQ(f.slots()[2].state, SlotState::Used);

    // A press on an empty slot does nothing, and pictures are captured as before.
    const int changes = f.clipboard.changeCount();
    f.app->pictureCapture().press(7);
    EXPECT_EQ(f.clipboard.changeCount(), changes);
    f.copyPicture(2, 2);
    EXPECT_EQ(f.slots()[3].state, SlotState::Used);
}

TEST(PictureCapture, TheWatchdogPostsAMissedPictureAgainSoThatItIsSaved) {
    PictureApp f;
    f.app->options().savePictureFiles = true;
    // The notification was lost (a viewer broke the chain).
    auto handler = std::move(f.clipboard.onChanged);
    f.clipboard.onChanged = nullptr;
    f.clipboard.externalSet({{cf::Dib, fakes::dibOf(solidPicture(12, 9))}});
    f.clipboard.onChanged = std::move(handler);
    f.chain.calls.clear();

    f.loop.runFor(ClipboardMonitor::WatchdogInterval);
    f.loop.runPending();
    EXPECT_EQ(f.chain.calls[0], "leave 200");  // rejoined
    EXPECT_TRUE(f.played(u"出错.wav"));
    EXPECT_EQ(read(f.pictureFolder() / "1.jpg"), "FAKEJPEG 12x9");
    EXPECT_EQ(f.slots()[0].picture.width, 12);
    EXPECT_TRUE(f.clipboard.contents().empty());

    // Without the save option the watchdog leaves pictures alone.
    PictureApp g;
    g.clipboard.onChanged = nullptr;
    g.clipboard.externalSet({{cf::Dib, fakes::dibOf(solidPicture(12, 9))}});
    g.loop.runFor(ClipboardMonitor::WatchdogInterval);
    EXPECT_FALSE(g.played(u"出错.wav"));
    EXPECT_EQ(g.slots()[0].state, SlotState::Empty);
}

// The watchdog's picture check rests after a picture that could not be saved (it would post it
// again and again), and is armed again by a stored picture, by switching a picture option, and
// after the watchdog posted a missed text.
TEST(PictureCapture, TheWatchdogsPictureCheckRestsUntilSomethingArmsItAgain) {
    struct Case {
        const char* name;
        std::function<void(PictureApp&)> arm;
    };
    const auto switchedOffAndOn = [](const char* command) {
        return [command](PictureApp& f) {
            f.runCommand(command);
            f.runCommand(command);
        };
    };
    const std::vector<Case> cases = {
        {"PictureStored", [](PictureApp& f) { f.copyPicture(7, 7); }},
        {"SaveOptionSwitched", switchedOffAndOn("menu_tupianbaocun")},
        {"MonitoringOptionSwitched", switchedOffAndOn("jiansitupiangesi")},
        {"EmptyAfterSaveOptionSwitched", switchedOffAndOn("qinkongjianqieban")},
        {"MissedTextPosted",
         [](PictureApp& f) {
             f.copyUnnoticed(u"missed text");
             f.loop.runFor(ClipboardMonitor::WatchdogInterval + ClipboardMonitor::WatchdogPatienceMs);
             f.loop.runPending();
             ASSERT_EQ(f.rowTexts().back(), u"missed text");
         }},
    };
    for (const Case& c : cases) {
        PictureApp f;
        f.app->options().savePictureFiles = true;
        f.pictures.failEncode = true;
        f.copyPicture(5, 5);
        ASSERT_EQ(f.dialogs.texts(), std::vector<std::u16string>{u"保存时遇到未知错误！"}) << c.name;
        f.pictures.failEncode = false;
        EXPECT_FALSE(f.watchdogPostsThePictureAgain()) << c.name;
        c.arm(f);
        f.copyPictureUnnoticed(12, 9);
        EXPECT_TRUE(f.watchdogPostsThePictureAgain()) << c.name;
        EXPECT_TRUE(f.clipboard.contents().empty()) << c.name << ": saved, then the clipboard emptied";
    }
}

TEST(PictureCapture, PictureOptionsSayWhatTheyMean) {
    PictureApp f;
    f.runCommand("menu_tupianbaocun");
    EXPECT_TRUE(f.app->options().savePictureFiles);

    f.runCommand("qinkongjianqieban");  // off
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].text,
              u"如果你正在连续复制保存网页图片，建议选择打钩设为有效，否则网页关闭后会多保存出一个文件，并且剪切板有可能会失去响应！");
    EXPECT_EQ(f.dialogs.shown[0].title, u"友情提示");
    f.runCommand("qinkongjianqieban");  // on again: no box
    EXPECT_EQ(f.dialogs.shown.size(), 1u);

    f.runCommand("jiansitupiangesi");  // off: nothing else
    EXPECT_TRUE(f.chain.calls.empty());
    f.runCommand("jiansitupiangesi");  // on: the window rejoins the viewer chain
    EXPECT_EQ(f.chain.calls, (std::vector<std::string>{"leave 200", "notify 200 100 200", "join"}));

    f.runCommand("N131");
    EXPECT_TRUE(fs::is_directory(f.pictureFolder()));
    ASSERT_EQ(f.shell.calls.size(), 1u);
    EXPECT_EQ(f.shell.calls[0], (fakes::FakeShell::Call{{}, pathToU16(f.pictureFolder()), true}));
    f.runCommand("N137");
    EXPECT_EQ(f.pictureWindow.shows, 1);
}

TEST(PictureCapture, SlotMenuActsOnItsSlotAndSaveAsAddsTheExtensionOnlyWhenMissing) {
    PictureApp f;
    f.copyPicture(6, 4);
    f.copyPicture(2, 2);
    PictureCapture& pc = f.app->pictureCapture();

    pc.menuOpening(1);
    EXPECT_TRUE(pc.enabled(PictureAction::LockSlot));
    EXPECT_FALSE(pc.enabled(PictureAction::UnlockSlot));
    pc.run(PictureAction::LockSlot);
    EXPECT_EQ(f.slots()[1].state, SlotState::Locked);
    EXPECT_FALSE(pc.enabled(PictureAction::LockSlot));
    EXPECT_TRUE(pc.enabled(PictureAction::UnlockSlot));
    pc.menuOpening(5);
    for (PictureAction a : {PictureAction::RemoveSlot, PictureAction::LockSlot, PictureAction::UnlockSlot,
                            PictureAction::SaveSlotAs})
        EXPECT_FALSE(pc.enabled(a));

    pc.menuOpening(0);
    const fs::path target = f.folder / u"另存";
    fs::create_directories(target);
    f.dialogs.fileAnswers.push_back(FileDialogResult{target / "a.bmp", 1});
    f.dialogs.fileAnswers.push_back(FileDialogResult{target / "b", 2});
    f.dialogs.fileAnswers.push_back(FileDialogResult{target / "c.bmp", 3});
    pc.run(PictureAction::SaveSlotAs);
    pc.run(PictureAction::SaveSlotAs);
    pc.run(PictureAction::SaveSlotAs);
    EXPECT_EQ(read(target / "a.bmp"), "FAKEBMP 6x4");
    EXPECT_EQ(read(target / "b.jpg"), "FAKEJPEG 6x4");
    EXPECT_EQ(read(target / "c.bmp.png"), "FAKEPNG 6x4");
    EXPECT_EQ(f.dialogs.requests[0].filter, u"bmp|*.bmp|jpg|*.jpg|png|*.png");
    EXPECT_EQ(f.dialogs.requests[0].initialDir, f.pictureFolder());

    pc.run(PictureAction::RemoveSlot);
    EXPECT_EQ(f.slots()[0].state, SlotState::Empty);
    pc.drop(1, 0);  // the locked slot onto the empty one
    EXPECT_EQ(f.slots()[0].state, SlotState::Locked);
    EXPECT_EQ(f.slots()[1].state, SlotState::Empty);
    pc.run(PictureAction::RemoveAll);
    EXPECT_EQ(f.slots()[0].state, SlotState::Empty);
    EXPECT_EQ(f.slots().nextSlot(), 0);
}

}  // namespace
}  // namespace tessarin::support
