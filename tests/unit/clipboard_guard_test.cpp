// Privacy mode over the fake viewer chain: the half-second check takes the head of the chain back,
// nothing is passed on, and the alarm sounds when another program keeps taking the head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/app_on_fakes.h"

namespace tessarin::support {
namespace {

constexpr WindowId Intruder = 300;

class Guard : public AppOnFakes {
public:
    Guard() { touch(folder / u"音效" / u"保密模式.wav"); }
    int alarms() const {
        int n = 0;
        for (const auto& p : sound.played) n += p == u"保密模式.wav";
        return n;
    }
    void switchOn() {
        runCommand("baomimosi");
        app->monitor().onDrawClipboard();  // the notification that answers joining
        chain.calls.clear();
        dialogs.shown.clear();
    }
};

TEST(ClipboardGuard, SwitchingOnSaysWhatItDoesTakesTheHeadAndStartsTheCheck) {
    Guard f;
    EXPECT_FALSE(f.app->guard().timer().running());
    f.runCommand("baomimosi");
    EXPECT_TRUE(f.app->options().privacyMode);
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].title, u"友情提示");
    EXPECT_EQ(f.dialogs.shown[0].text,
              u"你选择了此项后，其它剪切板软件再也无法得到剪切板消息，能有效对抗大部分木马的恶意监听，保护你的剪切板数据，但是少量木马还是能监听到，并且此项较耗系统资源，刻录光盘时不要开启！该设置退出后不能保存");
    EXPECT_EQ(f.chain.calls, (std::vector<std::string>{"leave 200", "notify 200 100 200", "join"}));
    // Joining answers with a notification that is no change: it is dropped, and only it.
    const int before = f.app->store().count();
    f.copyUnnoticed(u"copied meanwhile");
    f.app->monitor().onDrawClipboard();
    EXPECT_EQ(f.app->store().count(), before);
    f.app->monitor().onDrawClipboard();
    EXPECT_EQ(f.rowTexts().back(), u"copied meanwhile");
    EXPECT_TRUE(f.app->guard().timer().running());
    EXPECT_EQ(f.app->guard().timer().interval(), 500);

    f.runCommand("baomimosi");
    EXPECT_FALSE(f.app->options().privacyMode);
    EXPECT_FALSE(f.app->guard().timer().running());
    EXPECT_EQ(f.dialogs.shown.size(), 1u);  // no box when switched off
}

TEST(ClipboardGuard, TheCheckTakesTheHeadBackFromAnyoneAndAlarmsOnlyWhenAsked) {
    Guard f;
    f.switchOn();
    // Nobody else at the head: nothing happens, however long.
    f.loop.runFor(2000);
    EXPECT_TRUE(f.chain.calls.empty());

    // A viewer joins after the program: within half a second the program is at the head again.
    f.chain.setHead(Intruder);
    f.loop.runFor(ClipboardGuard::CheckInterval);
    EXPECT_EQ(f.chain.calls, (std::vector<std::string>{"leave 200", "notify 200 100 200", "join"}));
    EXPECT_EQ(f.chain.head(), f.chain.self());
    EXPECT_EQ(f.alarms(), 0);
    f.app->monitor().onDrawClipboard();

    // A program that keeps taking the head: a rejoin and, with the alarm on, a sound every check.
    f.runCommand("faxiankeyi");
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].text,
              u"如果有其它软件与本软件争夺剪切板控制权将发声提示你，这有可能是木马，但也有可能是正常软件例如迅雷！只有在剪切板隐私保密模式有效时起作用，该设置退出后不能保存");
    for (int round = 0; round < 3; ++round) {
        f.chain.setHead(Intruder);
        f.loop.runFor(ClipboardGuard::CheckInterval);
        f.app->monitor().onDrawClipboard();
    }
    EXPECT_EQ(f.alarms(), 3);
}

TEST(ClipboardGuard, TheCheckWaitsWhileACaptureIsBusy) {
    Guard f;
    f.switchOn();
    f.chain.setHead(Intruder);
    // A capture waits for a clipboard that another program holds, with the message loop running.
    f.clipboard.holdByOther(true);
    auto release = f.loop.createTimer(3 * ClipboardGuard::CheckInterval, [&] {
        EXPECT_TRUE(f.chain.calls.empty()) << "no rejoin while the capture waits";
        f.clipboard.holdByOther(false);
    });
    release->start();
    f.clipboard.externalCopyText(u"held");
    f.loop.runPending();
    release->stop();
    EXPECT_EQ(f.rowTexts().back(), u"held");
    EXPECT_TRUE(f.chain.calls.empty());
    f.loop.runFor(ClipboardGuard::CheckInterval);
    EXPECT_FALSE(f.chain.calls.empty());
}

TEST(ClipboardGuard, InPrivacyModeNothingIsPassedOnAndSwitchingOffForwardsAgain) {
    Guard f;
    f.switchOn();
    f.copy(u"秘密");
    EXPECT_EQ(f.rowTexts().back(), u"秘密");
    EXPECT_EQ(f.passOns(), 0);
    f.runCommand("baomimosi");
    f.copy(u"公开");
    EXPECT_EQ(f.passOns(), 1);
}

TEST(ClipboardGuard, MonitoringOffAsksAndOkSwitchesTheGuardOff) {
    Guard f;
    f.switchOn();
    f.dialogs.answers = {true};
    f.runCommand("menuyouxiao");
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].title, u"关闭剪切板隐私保密模式");
    EXPECT_FALSE(f.app->options().monitoring);
    EXPECT_FALSE(f.app->options().privacyMode);
    EXPECT_FALSE(f.app->guard().timer().running());
}

}  // namespace
}  // namespace tessarin::support
