/*
 * FakeHttp works in one of two modes, chosen again at every send. With reply set, the answer is
 * posted to the event loop and reaches the caller only when the test runs the loop, never inside
 * send. Without it, callbacks queue until the test calls answer, which runs the oldest one
 * synchronously. The translator view and settings view keep each box, list and field as a public
 * value. The settings view copies fields one by one in show and values, taking the key through its
 * copy() member.
 */
#pragma once
// The translator's fakes: a network whose answers the test gives, the time of day, and a window
// that keeps its boxes, lists and status bar as plain values.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "language/translation_settings_view.h"
#include "language/translator_view.h"
#include "platform/event_loop.h"
#include "platform/http.h"
#include "platform/time_of_day.h"

namespace tessarin::fakes {

// Keeps every request; the test answers them in order (answer), or every request gets `reply`
// through the event loop, as a worker's answer arrives.
class FakeHttp final : public Http {
public:
    // Holds the loop by reference, so the loop must outlive this object.
    explicit FakeHttp(EventLoop& loop) : loop_(loop) {}
    // Every request is logged first, whichever mode answers it.
    void send(const HttpRequest& request, std::function<void(const HttpAnswer&)> done) override {
        requests.push_back(request);
        if (reply) {
            // The answer is copied into the lambda when send runs, so changing reply afterwards
            // does not alter replies already posted. Requests queued before reply was set stay
            // queued.
            loop_.post([done = std::move(done), a = *reply] { done(a); });
            return;
        }
        waiting_.push_back(std::move(done));
    }
    // Answers the oldest request still waiting; false when none waits.
    bool answer(const HttpAnswer& a) {
        if (waiting_.empty()) return false;
        auto done = std::move(waiting_.front());
        waiting_.pop_front();
        done(a);
        return true;
    }
    // Builds an answered result with the given body, status 200 unless stated, and the last member
    // value-initialized.
    static HttpAnswer ok(std::string body, int status = 200) {
        return {HttpAnswer::Outcome::Answered, status, std::move(body), {}};
    }
    std::size_t waiting() const { return waiting_.size(); }

    std::vector<HttpRequest> requests;
    std::optional<HttpAnswer> reply;

private:
    EventLoop& loop_;
    std::deque<std::function<void(const HttpAnswer&)>> waiting_;
};

class FakeTimeOfDay final : public TimeOfDay {
public:
    std::u16string timeOfDayText() const override { return text; }
    // A fixed clock text the test can overwrite before the logic reads it.
    std::u16string text = u"10:20:30";
};

class FakeTranslatorView final : public TranslatorView {
public:
    // Showing also clears the minimised flag, as restoring the window would.
    void show() override {
        shown = true;
        minimisedNow = false;
        ++shows;
    }
    void hide() override { shown = false; }
    bool minimised() const override { return minimisedNow; }
    std::u16string text(TranslatorBox box) const override { return box == TranslatorBox::Source ? source : target; }
    // Writing a box also clears that box's selection, so text set by the logic never leaves a
    // stale selection from an earlier test step.
    void setText(TranslatorBox box, const std::u16string& text) override {
        (box == TranslatorBox::Source ? source : target) = text;
        (box == TranslatorBox::Source ? sourceSelection : targetSelection).clear();
    }
    std::u16string selection(TranslatorBox box) const override {
        return box == TranslatorBox::Source ? sourceSelection : targetSelection;
    }
    // Empty until focus is called; a test sets focused directly to simulate the user clicking a
    // box.
    std::optional<TranslatorBox> focusedBox() const override { return focused; }
    void focus(TranslatorBox box) override { focused = box; }
    int languageIndex(TranslatorBox box) const override { return box == TranslatorBox::Source ? sourceList : targetList; }
    void setLanguageIndexes(int s, int t) override {
        sourceList = s;
        targetList = t;
    }
    // first is the English button, second the Chinese button, in the order passed.
    void setModeButtons(bool englishDown, bool chineseDown) override { buttons = {englishDown, chineseDown}; }
    std::u16string statusText() const override { return status; }
    void setStatusText(const std::u16string& text) override { status = text; }
    void setBusy(bool on) override { busy = on; }

    bool shown = false;
    bool minimisedNow = false;
    int shows = 0;
    std::u16string source, target, sourceSelection, targetSelection, status;
    std::optional<TranslatorBox> focused;
    // Both stay -1 until setLanguageIndexes runs.
    int sourceList = -1, targetList = -1;
    std::pair<bool, bool> buttons{false, false};
    bool busy = false;
};

// The services' settings window: its fields are plain values the test types into.
class FakeTranslationSettingsView final : public TranslationSettingsView {
public:
    // Loads the given values into fields and clears any earlier test result. The test then edits
    // fields, and values() hands them back to the logic.
    void show(const TranslationSettingsValues& v) override {
        fields.engine = v.engine;
        fields.v2Address = v.v2Address;
        fields.appId = v.appId;
        fields.libreAddress = v.libreAddress;
        fields.lookupAddress = v.lookupAddress;
        fields.webPage = v.webPage;
        fields.key = v.key.copy();
        fields.timeout = v.timeout;
        testResult.clear();
        isShown = true;
    }
    void hide() override { isShown = false; }
    bool shown() const override { return isShown; }
    // Builds a fresh value on each call, so later edits to fields do not reach a value already
    // returned.
    TranslationSettingsValues values() const override {
        TranslationSettingsValues v;
        v.engine = fields.engine;
        v.v2Address = fields.v2Address;
        v.appId = fields.appId;
        v.libreAddress = fields.libreAddress;
        v.lookupAddress = fields.lookupAddress;
        v.webPage = fields.webPage;
        v.key = fields.key.copy();
        v.timeout = fields.timeout;
        return v;
    }
    void setTestResult(const std::u16string& text) override { testResult = text; }
    void focusField(TranslationSettingsField field) override { focused = field; }

    TranslationSettingsValues fields;
    std::u16string testResult;
    std::optional<TranslationSettingsField> focused;
    bool isShown = false;
};

}  // namespace tessarin::fakes
