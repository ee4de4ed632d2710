/*
 * Each class counts calls to its interface in public fields and gives fixed answers to its
 * queries, so a test can trigger a feature and then read which neighbour was reached and how
 * often.
 */
#pragma once
// Recording stand-ins for the interfaces through which the features reach each other.
#include "core/bookmark_keeper.h"
#include "core/clipboard_monitor.h"
#include "paste/dispatcher.h"

namespace tessarin::fakes {

class RecordingMonitorListener final : public MonitorListener {
public:
    // resting is the only answer a test can set here; pictureMissed always reports false.
    bool watchdogResting() override { return resting; }
    void monitoringSwitched() override { ++switches; }
    void switchPrivacyOff() override { ++privacyOffs; }
    void copiedWithoutText() override { ++pictures; }
    bool pictureMissed() override { return false; }
    void repostPicture() override { ++reposts; }
    // Accepted without any count being kept.
    void textReposted() override {}
    int pictures = 0, reposts = 0;
    bool resting = false;
    int switches = 0;
    int privacyOffs = 0;
};

class RecordingBookmarkKeeper final : public BookmarkKeeper {
public:
    void setAside() override { ++setAsides; }
    void restoreSetAside() override { ++restores; }
    void discardAll() override { ++discards; }
    int setAsides = 0, restores = 0, discards = 0;
};

// Records which feature key reached which target.
class RecordingHookTargets final : public HookKeyTargets {
public:
    void sendStep() override { ++steps; }
    // The Alt state is ignored and leaves no trace.
    void recordSelectionAlt(bool) override {}
    void screenWordToClipboard() override { ++screenWords; }
    void toggleScreenWordCapture() override { ++screenWordToggles; }
    void showAutoLoginMenu() override { ++logins; }
    // Keeps only the last digit passed rather than a count; it stays 0 until the first call.
    void pasteFixedShortcut(int d) override { digit = d; }
    // Always reports not busy, so a selection reading is never held back.
    bool selectionReadingBusy() override { return false; }
    void startSelectionReading() override { ++readings; }
    int steps = 0, screenWords = 0, screenWordToggles = 0, logins = 0, digit = 0, readings = 0;
};

}  // namespace tessarin::fakes
