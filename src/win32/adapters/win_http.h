#pragma once
#include <windows.h>

#include "platform/background.h"
#include "platform/http.h"
#include "platform/time_of_day.h"

namespace tessarin::win {

// HTTP through WinHTTP. Each request runs on a worker (Background), with the request's time-out
// for resolving, connecting, sending and every read of the answer; the answer comes back on the
// UI thread. Answers are read up to MaxAnswerBytes (more is cut off; the translator refuses it).
class WinHttp final : public Http {
public:
    static constexpr std::size_t MaxAnswerBytes = 16u * 1024 * 1024;
    explicit WinHttp(Background& background) : background_(background) {}
    void send(const HttpRequest& request, std::function<void(const HttpAnswer&)> done) override;
    // The request itself, on the calling thread.
    static HttpAnswer fetch(const HttpRequest& request);

private:
    Background& background_;
};

class WinTimeOfDay final : public TimeOfDay {
public:
    std::u16string timeOfDayText() const override;
};

}  // namespace tessarin::win
