// The fakes other tests build on: virtual time and the clipboard's text semantics.
#include <gtest/gtest.h>

#include <string>
using namespace std::string_literals;
#include <vector>

#include "fakes/fake_clipboard.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_viewer_chain.h"
#include "fakes/iconv_codepage.h"

namespace tessarin::fakes {
namespace {

TEST(FakeEventLoop, TimersAndTasksRunInVirtualTimeOrder) {
    FakeEventLoop loop;
    std::vector<std::string> log;
    auto slow = loop.createTimer(300, [&] { log.push_back("slow@" + std::to_string(loop.nowMs())); });
    auto fast = loop.createTimer(200, [&] {
        log.push_back("fast@" + std::to_string(loop.nowMs()));
        loop.post([&] { log.push_back("task@" + std::to_string(loop.nowMs())); });
    });
    EXPECT_FALSE(slow->running());  // created stopped
    slow->start();
    fast->start();
    loop.sleep(4000);  // a plain sleep runs nothing
    EXPECT_TRUE(log.empty());
    slow->start();
    fast->start();
    loop.runFor(600);
    EXPECT_EQ(log, (std::vector<std::string>{"fast@4200", "task@4200", "slow@4300", "fast@4400", "task@4400",
                                             "slow@4600", "fast@4600", "task@4600"}));
    EXPECT_EQ(loop.nowMs(), 4600);
    fast.reset();  // a destroyed timer never fires
    log.clear();
    loop.runFor(300);
    EXPECT_EQ(log, (std::vector<std::string>{"slow@4900"}));
}

TEST(FakeClipboard, TextSemanticsAndNotifications) {
    IconvCodepage codepage;
    FakeEventLoop loop;
    FakeClipboard clipboard(codepage, &loop);
    int changes = 0;
    clipboard.onChanged = [&] { ++changes; };

    ASSERT_TRUE(clipboard.writeText(u"一\0二"s));
    EXPECT_EQ(clipboard.readText(), u"一");  // up to the first NUL
    EXPECT_EQ(changes, 0);
    loop.runPending();
    EXPECT_EQ(changes, 1);

    clipboard.externalSet({{cf::Text, Bytes{0xD6, 0xD0, 'x', 0}}});  // ANSI text only
    EXPECT_EQ(clipboard.readText(), u"中x");

    clipboard.holdByOther(true);
    EXPECT_FALSE(clipboard.writeText(u"no"));
    EXPECT_EQ(clipboard.readText(), std::nullopt);
    clipboard.holdByOther(false);

    // Registered names compare without case; numbers start at 0xC000.
    EXPECT_EQ(clipboard.registerFormat(u"HTML Format"), 0xC000u);
    EXPECT_EQ(clipboard.registerFormat(u"html format"), 0xC000u);
    EXPECT_EQ(clipboard.formatName(0xC000), u"HTML Format");
    EXPECT_EQ(clipboard.formatName(cf::Text), u"");

    // Reading without opening is a fault of the caller.
    EXPECT_THROW(clipboard.formats(), std::logic_error);
    EXPECT_FALSE(clipboard.isOpen());
}

TEST(FakeViewerChain, JoinReturnsThePreviousHead) {
    FakeViewerChain chain(100, 100);
    chain.setHead(7);
    EXPECT_EQ(chain.join(), 7u);
    EXPECT_EQ(chain.head(), 100u);
    chain.leave(7);
    chain.passOn(7);
    EXPECT_EQ(chain.head(), 7u);
    EXPECT_EQ(chain.calls, (std::vector<std::string>{"join", "leave 7", "passOn 7"}));
}

}  // namespace
}  // namespace tessarin::fakes
