#pragma once
// The fakes of every port the program's logic needs, wired as the program wires the real ones:
// clipboard notifications arrive through the virtual-clock event loop.
#include "app/app.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_ui.h"
#include "fakes/fake_viewer_chain.h"
#include "fakes/iconv_codepage.h"

namespace tessarin::fakes {

struct FakeSystem {
    FakeSystem() = default;
    // The program's own window ids in the viewer chain.
    FakeSystem(WindowId self, WindowId application) : chain(self, application) {}

    IconvCodepage codepage;
    FakeEventLoop loop;
    FakeClipboard clipboard{codepage, &loop};
    FakeViewerChain chain;
    FakeSound sound;
    FakeDialogs dialogs;
    FakeMainView view;

    Ports ports(Shell* shell = nullptr, Input* input = nullptr, KeyboardHooks* hooks = nullptr,
                Desktop* desktop = nullptr) {
        return Ports{clipboard, chain, loop, sound, dialogs, view, codepage, shell, input, hooks, desktop};
    }
};

}  // namespace tessarin::fakes
