#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

#include "win32/support/unique_resource.h"

namespace tessarin::win {
namespace {

// Records what it frees instead of freeing anything.
std::vector<int> freed;
struct RecordingDeleter {
    void operator()(int value) const noexcept { freed.push_back(value); }
};
using Owned = UniqueResource<int, RecordingDeleter>;
// A kind whose "nothing held" is -1 (as INVALID_HANDLE_VALUE is for files): 0 is a real value.
struct SentinelDeleter {
    static int none() noexcept { return -1; }
    void operator()(int value) const noexcept { freed.push_back(value); }
};
using OwnedOrMinusOne = UniqueResource<int, SentinelDeleter>;

class UniqueResourceTest : public ::testing::Test {
protected:
    void SetUp() override { freed.clear(); }
};

TEST_F(UniqueResourceTest, MovesHandOverOwnershipAndFreeEachValueOnce) {
    {
        Owned a(1);
        Owned b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), 1);
        Owned c(2);
        c = std::move(b);  // the value c held goes now
        EXPECT_EQ(freed, std::vector<int>{2});
        EXPECT_EQ(c.get(), 1);
        c = std::move(c);
        EXPECT_EQ(c.get(), 1);
        std::vector<Owned> many;
        for (int i = 10; i < 20; ++i) many.emplace_back(i);  // the vector moves them as it grows
    }
    std::vector<int> expected{2};
    for (int i = 10; i < 20; ++i) expected.push_back(i);
    expected.push_back(1);
    EXPECT_EQ(freed, expected);
}

TEST_F(UniqueResourceTest, ReleaseHandsOverAndResetFreesWhatWasHeld) {
    Owned a(5);
    EXPECT_EQ(a.release(), 5);
    EXPECT_FALSE(a);
    a.reset(6);
    a.reset(6);  // the same value again is not freed under its holder
    a.reset(7);
    a.reset();
    EXPECT_EQ(freed, (std::vector<int>{6, 7}));
    EXPECT_FALSE(a);
}

TEST_F(UniqueResourceTest, TheDeletersNoneIsNeverFreedAndZeroIsAValue) {
    {
        OwnedOrMinusOne empty;
        EXPECT_FALSE(empty);
        EXPECT_EQ(empty.get(), -1);
        OwnedOrMinusOne zero(0);
        EXPECT_TRUE(zero);
    }
    EXPECT_EQ(freed, std::vector<int>{0});
    EXPECT_FALSE(UniqueFileHandle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(UniqueHandle(nullptr));
}

// The system-side kinds free through the right call: what one holds is free again after it.
TEST_F(UniqueResourceTest, HotkeysAndAtomsAreGivenBackToTheSystem) {
    {
        const HotkeyRegistration first = registerHotkey(nullptr, 0x51, MOD_CONTROL | MOD_ALT, VK_F11);
        ASSERT_TRUE(first);
        EXPECT_FALSE(registerHotkey(nullptr, 0x52, MOD_CONTROL | MOD_ALT, VK_F11));  // taken
    }
    EXPECT_TRUE(registerHotkey(nullptr, 0x53, MOD_CONTROL | MOD_ALT, VK_F11));

    {
        const UniqueGlobalAtom atom = addGlobalAtom(u"Tessarin test atom 一");
        ASSERT_TRUE(atom);
        EXPECT_EQ(GlobalFindAtomW(L"Tessarin test atom 一"), atom.get());
    }
    EXPECT_EQ(GlobalFindAtomW(L"Tessarin test atom 一"), 0);
}

}  // namespace
}  // namespace tessarin::win
