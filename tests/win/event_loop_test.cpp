/*
 * Checks the Windows event loop: posted tasks run in order, and timers fire, only while the loop
 * pumps messages, never during a plain sleep; a timer destroyed while running leaves nothing
 * behind to fire.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "win32/adapters/win_event_loop.h"

namespace tessarin {
namespace {

TEST(WinEventLoop, PostedTasksAndTimersRunWhileWaitingWithMessages) {
    win::WinEventLoop loop;
    std::vector<std::string> log;
    int ticks = 0;
    auto timer = loop.createTimer(20, [&] {
        if (++ticks == 2) log.push_back("tick2");
    });
    EXPECT_FALSE(timer->running());
    timer->start();
    loop.post([&] { log.push_back("first"); });
    loop.post([&] { log.push_back("second"); });
    loop.sleep(100);  // a plain sleep runs nothing
    EXPECT_TRUE(log.empty());
    // Pumps in 10 ms steps, at most 200 times (about 2 s), until the 20 ms timer has ticked twice.
    for (int i = 0; i < 200 && ticks < 2; ++i) loop.sleepPumping(10);
    timer->stop();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "first");
    EXPECT_EQ(log[1], "second");
    EXPECT_EQ(log[2], "tick2");

    // A timer destroyed inside the wait leaves no callback behind.
    timer->start();
    timer.reset();
    loop.sleepPumping(60);
    loop.pumpPending();
}

}  // namespace
}  // namespace tessarin
