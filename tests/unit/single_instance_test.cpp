#include "core/single_instance.h"

#include <gtest/gtest.h>

namespace tessarin {
namespace {

// The lock's name goes into the session's namespace and must hold no further backslash (the
// system would take it for a path); one folder gives one name, other folders others.
TEST(SingleInstance, LockNamesAreValidAndOnePerFolder) {
    const std::u16string folders[] = {u"C:\\TESSARIN", u"C:\\TESSARIN\\", u"D:\\TESSARIN", u"\\\\?\\C:\\工具\\剪贴板", u""};
    std::vector<std::u16string> names;
    for (const auto& folder : folders) {
        const std::u16string name = instanceLockName(folder);
        EXPECT_TRUE(name.starts_with(u"Local\\Tessarin-"));
        EXPECT_EQ(name.find(u'\\', 6), std::u16string::npos);
        EXPECT_LT(name.size(), 260u);
        EXPECT_EQ(instanceLockName(folder), name);
        for (const auto& other : names) EXPECT_NE(other, name);
        names.push_back(name);
    }
    // Fixed from one version of the program to the next (FNV-1a of the UTF-16 path), so that an
    // old and a new version started in one folder exclude each other.
    EXPECT_EQ(instanceLockName(u"C:\\TESSARIN"), u"Local\\Tessarin-397083ADB901CB95");
}

TEST(SingleInstance, RestartSwitchIsAWholeArgumentInAnyCase) {
    EXPECT_TRUE(hasRestartSwitch(u"/restart"));
    EXPECT_TRUE(hasRestartSwitch(u"-x /RESTART"));
    EXPECT_FALSE(hasRestartSwitch(u""));
    EXPECT_FALSE(hasRestartSwitch(u"/restarted"));
    EXPECT_FALSE(hasRestartSwitch(u"x/restart"));
}

}  // namespace
}  // namespace tessarin
