/*
 * Fakes for the main window, the hint box, the property and command windows, message and file
 * dialogs, and sound, each logging what it was asked in public fields. The dialogs answer from
 * queues the test fills beforehand. An empty queue means OK for confirm, but cancel for the file,
 * input, folder and font choosers. Three hooks (whileShowingRows, whileShown, whilePlaying) let a
 * test run code inside a call, such as advancing the clock or sending messages, to reproduce
 * re-entrant or slow behaviour.
 */
#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "platform/main_view.h"
#include "platform/sound.h"
#include "platform/windows.h"

namespace tessarin::fakes {

// Records what the logic asked of the main window.
class FakeMainView final : public MainView {
public:
    // The count is raised before the hook runs, so code in whileShowingRows already sees this call
    // counted.
    void rowsChanged() override {
        ++rowsChangedCalls;
        if (whileShowingRows) whileShowingRows();
    }
    void selectionChanged(int row) override { shownSelection = row; }
    void viewChanged() override { ++viewChangedCalls; }
    void focusList() override { ++focusCalls; }
    bool isMinimized() const override { return minimized; }
    void minimize() override { minimized = true; }
    void restore() override { minimized = false; ++restoreCalls; }
    std::u16string caption() const override { return captionText; }
    // Keeps both the current caption and the full history of every caption set.
    void setCaption(const std::u16string& text) override { captionText = text; captions.push_back(text); }
    std::u16string editText() const override { return edit; }
    void setEditText(const std::u16string& text) override { edit = text; }
    std::u16string editSelection() const override { return selection; }
    void setListStyle(ListFontStyle s) override { style = s; }
    void progressShow() override { progressVisible = true; ++progressShows; }
    void progressStep() override { ++progressSteps; }
    void progressHide() override { progressVisible = false; }
    // busyDepth rises by one for each busy cursor and falls by one for each release, so balanced
    // pairs return it to 0; an extra release makes it negative.
    void setBusyCursor(bool busy) override { busyDepth += busy ? 1 : -1; }
    std::pair<int, int> windowSize() const override { return size; }
    void resizeWindow(int width, int height) override { size = {width, height}; }
    // Clears minimized like restore does, but counts in frontCalls, not restoreCalls.
    void bringToFront() override {
        minimized = false;
        ++frontCalls;
    }
    void setIcon(const std::filesystem::path& file) override { icon = file; }
    // Goes through setCaption, so a title change also updates captionText and appends to captions.
    void setTitle(const std::u16string& text) override {
        title = text;
        setCaption(text);
    }
    void showTrayIcon(bool shown) override { trayShown = shown; }
    void fontsChanged() override { ++fontChanges; }
    void skinChanged() override { ++skinChanges; }
    void requestClose() override { ++closeRequests; }

    // Runs inside rowsChanged: a test lets time pass there to make the list slow to update.
    std::function<void()> whileShowingRows;
    int rowsChangedCalls = 0, viewChangedCalls = 0, focusCalls = 0, restoreCalls = 0;
    int shownSelection = -1;
    bool minimized = false;
    // The caption the window reports before the logic sets any.
    std::u16string captionText = u"Tessarin";
    std::vector<std::u16string> captions;
    std::u16string edit, selection;
    ListFontStyle style = ListFontStyle::Normal;
    bool progressVisible = false;
    int progressShows = 0, progressSteps = 0, busyDepth = 0;
    // The size reported before any resizeWindow, as width then height.
    std::pair<int, int> size{900, 640};
    std::filesystem::path icon;
    std::u16string title;
    bool trayShown = true;
    int frontCalls = 0, fontChanges = 0, closeRequests = 0, skinChanges = 0;
};

// The hint box: what it showed and whether it is open.
class FakeHintWindow final : public HintWindow {
public:
    // Every text shown is appended, while besideWindow reflects only the latest call.
    void show(const std::u16string& text, bool beside) override {
        shown.push_back(text);
        besideWindow = beside;
        open = true;
    }
    void close() override {
        open = false;
        ++closes;
    }
    std::vector<std::u16string> shown;
    bool open = false;
    bool besideWindow = false;
    int closes = 0;
};

// Secondary windows that record how they were asked to show.
class FakePropertyWindow final : public PropertyWindow {
public:
    // Each request appends the page asked for, so repeated opens are visible.
    void show(int page) override { pages.push_back(page); }
    std::vector<int> pages;
};

class FakeControlCommandWindow final : public ControlCommandWindow {
public:
    void show() override { ++shows; }
    int shows = 0;
};

// Message boxes answered from a script; every box shown is recorded.
class FakeDialogs final : public Dialogs {
public:
    struct Shown {
        std::u16string text, title;
        enum Kind { Message, Confirm, Error } kind;
    };
    // Goes through show, so whileShown runs for plain messages too.
    void message(const std::u16string& text, const std::u16string& title = {}) override {
        show({text, title, Shown::Message});
    }
    // The box is recorded and whileShown runs before the answer is taken. An empty answers queue
    // means OK, so confirmations pass unless a test queues false.
    bool confirm(const std::u16string& text, const std::u16string& title) override {
        show({text, title, Shown::Confirm});
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void error(const std::u16string& text) override { show({text, {}, Shown::Error}); }
    // Open and save share one request log and one answer queue, so answers are consumed in call
    // order whichever kind of dialog asks.
    std::optional<FileDialogResult> openFile(const FileDialogRequest& r) override {
        requests.push_back(r);
        return next(fileAnswers);
    }
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& r) override {
        requests.push_back(r);
        return next(fileAnswers);
    }

    // The request is logged; an empty queue or a queued nullopt both mean the user cancelled.
    std::optional<std::u16string> input(const InputRequest& r) override {
        inputRequests.push_back(r);
        if (inputAnswers.empty()) return std::nullopt;
        auto a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }

    // Just the texts of every box shown, in the order they appeared.
    std::vector<std::u16string> texts() const {
        std::vector<std::u16string> out;
        for (const auto& s : shown) out.push_back(s.text);
        return out;
    }

    // Runs while a box is up, as the messages that reach the program behind a modal box do (the
    // window closed by the user, a log-off).
    std::function<void(const Shown&)> whileShown;
    std::deque<bool> answers;                                   // confirm(): OK = true
    std::deque<std::optional<FileDialogResult>> fileAnswers;    // nothing = cancel
    std::deque<std::optional<std::u16string>> inputAnswers;    // nothing = cancel
    std::optional<std::filesystem::path> browseFolder(const std::u16string& title,
                                                      const std::filesystem::path& initial) override {
        browseRequests.push_back({title, initial});
        if (folderAnswers.empty()) return std::nullopt;
        auto a = folderAnswers.front();
        folderAnswers.pop_front();
        return a;
    }
    struct BrowseRequest {
        std::u16string title;
        std::filesystem::path initial;
    };
    std::deque<std::optional<std::filesystem::path>> folderAnswers;  // nothing = cancel
    std::vector<BrowseRequest> browseRequests;
    std::optional<ColouredFont> chooseFont(const ColouredFont& preset) override {
        fontRequests.push_back(preset);
        if (fontAnswers.empty()) return std::nullopt;
        auto a = fontAnswers.front();
        fontAnswers.pop_front();
        return a;
    }
    std::deque<std::optional<ColouredFont>> fontAnswers;  // nothing = cancel
    std::vector<ColouredFont> fontRequests;
    std::vector<InputRequest> inputRequests;
    std::vector<Shown> shown;
    std::vector<FileDialogRequest> requests;

private:
    // Pops the front answer, with an empty queue meaning cancel.
    static std::optional<FileDialogResult> next(std::deque<std::optional<FileDialogResult>>& q) {
        if (q.empty()) return std::nullopt;
        auto a = q.front();
        q.pop_front();
        return a;
    }
    // The box is recorded before the hook runs, so code in whileShown already finds it in shown.
    void show(const Shown& box) {
        shown.push_back(box);
        if (whileShown) whileShown(box);
    }
};

class FakeSound final : public Sound {
public:
    // Only the file name is recorded, so "/a/b/ding.wav" appears as "ding.wav" whatever folder the
    // sound came from.
    void playWave(const std::filesystem::path& file) override {
        played.push_back(file.filename().u16string());
        if (whilePlaying) whilePlaying();
    }
    // A beep is logged as the marker "<beep>" among the played file names, so a test checks one
    // list for every cue.
    void beep() override {
        played.push_back(u"<beep>");
        if (whilePlaying) whilePlaying();
    }
    // Runs inside every cue: a test lets time pass there to make starting a sound slow.
    std::function<void()> whilePlaying;
    // Records only the frequency; the duration is dropped, and whilePlaying does not run for
    // tones.
    void tone(int hertz, int ms) override { tones.push_back(hertz); }
    std::vector<std::u16string> played;
    std::vector<int> tones;
};

}  // namespace tessarin::fakes
