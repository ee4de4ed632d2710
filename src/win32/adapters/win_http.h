#pragma once
#include <windows.h>

#include <memory>
#include <mutex>
#include <set>

#include "platform/background.h"
#include "platform/http.h"
#include "platform/time_of_day.h"

namespace tessarin::win {

// A request under way that another thread may end: at its deadline, or when the program closes.
// Closing its handle makes the blocking WinHTTP call in progress return at once.
class RequestCancel {
public:
    // The request's handle, while it is open; false when the request was already ended.
    bool attach(void* handle);
    // The request is done: its handle is closed here unless it was already. False when it was
    // ended from outside.
    bool detach();
    void cancel();

private:
    std::mutex mutex_;
    void* handle_ = nullptr;
    bool cancelled_ = false;
};

// HTTP through WinHTTP. Each request runs on a worker (Background); its time-out is the whole
// request's (a service that sends a byte now and then is timed out all the same), and the answer
// comes back on the UI thread. Answers are read up to MaxAnswerBytes (more is cut off; the
// translator refuses it). Requests under way end when the object goes, so closing the program
// never waits for one.
class WinHttp final : public Http {
public:
    static constexpr std::size_t MaxAnswerBytes = 16u * 1024 * 1024;
    explicit WinHttp(Background& background) : background_(background) {}
    ~WinHttp() override;
    WinHttp(const WinHttp&) = delete;
    WinHttp& operator=(const WinHttp&) = delete;
    void send(const HttpRequest& request, std::function<void(const HttpAnswer&)> done) override;
    // The request itself, on the calling thread; `cancel` (optional) ends it from outside.
    static HttpAnswer fetch(const HttpRequest& request, RequestCancel* cancel = nullptr);

private:
    static HttpAnswer fetchSteps(const HttpRequest& request, RequestCancel& cancel);
    // The requests under way, shared with their answers' callbacks.
    struct Live {
        std::mutex mutex;
        std::set<std::shared_ptr<RequestCancel>> requests;
        void add(const std::shared_ptr<RequestCancel>& request);
        void remove(const std::shared_ptr<RequestCancel>& request);
    };
    Background& background_;
    std::shared_ptr<Live> live_ = std::make_shared<Live>();
};

class WinTimeOfDay final : public TimeOfDay {
public:
    std::u16string timeOfDayText() const override;
};

}  // namespace tessarin::win
