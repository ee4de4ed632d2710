#include "win32/adapters/win_http.h"

#include <winhttp.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <string>
#include <thread>

#include "base/text.h"
#include "win32/support/unique_resource.h"
#include "win32/support/wide.h"

namespace tessarin::win {

namespace {

using UniqueInternet = UniqueResource<HINTERNET, SystemDeleter<&WinHttpCloseHandle>>;

// The system's words for a WinHTTP error (its messages live in winhttp.dll), with the number.
std::u16string errorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                                       FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   GetModuleHandleW(L"winhttp.dll"), code, 0, reinterpret_cast<wchar_t*>(&text), 0,
                                   nullptr);
    std::u16string words;
    if (n && text) words = fromWide(std::wstring_view(text, n));
    if (text) LocalFree(text);
    while (!words.empty() && (words.back() == u'\n' || words.back() == u'\r' || words.back() == u' ')) words.pop_back();
    std::u16string out = u"WinHTTP " + toU16(static_cast<long long>(code));
    if (!words.empty()) out += u" " + words;
    return out;
}

HttpAnswer failed(DWORD code) {
    HttpAnswer a;
    // Wine reports a wait that ran out as the socket's WSAETIMEDOUT (10060).
    a.outcome = code == ERROR_WINHTTP_TIMEOUT || code == 10060 ? HttpAnswer::Outcome::TimedOut
                                                                : HttpAnswer::Outcome::Failed;
    a.error = errorText(code);
    return a;
}

HttpAnswer timedOut() {
    HttpAnswer a;
    a.outcome = HttpAnswer::Outcome::TimedOut;
    a.error = errorText(ERROR_WINHTTP_TIMEOUT);
    return a;
}

// Ends the request when its time is up, whatever step it is in.
class Deadline {
public:
    Deadline(RequestCancel& cancel, int ms)
        : until_(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)),
          watch_([this, &cancel] {
              std::unique_lock lock(mutex_);
              if (!wake_.wait_until(lock, until_, [this] { return done_; })) {
                  passed_ = true;
                  lock.unlock();
                  cancel.cancel();
              }
          }) {}
    ~Deadline() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        watch_.join();
    }
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;
    bool passed() {
        std::lock_guard lock(mutex_);
        return passed_;
    }

private:
    std::chrono::steady_clock::time_point until_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool passed_ = false;
    std::thread watch_;  // last: it starts once the rest is there
};

}  // namespace

bool RequestCancel::attach(void* handle) {
    std::lock_guard lock(mutex_);
    if (cancelled_) return false;
    handle_ = handle;
    return true;
}

bool RequestCancel::detach() {
    std::lock_guard lock(mutex_);
    if (handle_) WinHttpCloseHandle(handle_);
    handle_ = nullptr;
    return !cancelled_;
}

void RequestCancel::cancel() {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
    if (handle_) WinHttpCloseHandle(handle_);
    handle_ = nullptr;
}

void WinHttp::Live::add(const std::shared_ptr<RequestCancel>& request) {
    std::lock_guard lock(mutex);
    requests.insert(request);
}

void WinHttp::Live::remove(const std::shared_ptr<RequestCancel>& request) {
    std::lock_guard lock(mutex);
    requests.erase(request);
}

WinHttp::~WinHttp() {
    std::lock_guard lock(live_->mutex);
    for (const auto& request : live_->requests) request->cancel();
}

HttpAnswer WinHttp::fetch(const HttpRequest& request, RequestCancel* outside) {
    RequestCancel own;
    RequestCancel& cancel = outside ? *outside : own;
    HttpAnswer answer;
    {
        Deadline deadline(cancel, request.timeoutMs);
        answer = fetchSteps(request, cancel);
        if (deadline.passed()) answer = timedOut();
    }
    return answer;
}

HttpAnswer WinHttp::fetchSteps(const HttpRequest& request, RequestCancel& cancel) {
    std::wstring url(wide(request.url));
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength =
        static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(url.c_str(), 0, 0, &parts)) return failed(GetLastError());
    const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
    std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
    path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    if (path.empty()) path = L"/";

    UniqueInternet session(WinHttpOpen(L"Tessarin", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME,
                                       WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return failed(GetLastError());
    const int t = request.timeoutMs;
    WinHttpSetTimeouts(session.get(), t, t, t, t);
    UniqueInternet connection(WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
    if (!connection) return failed(GetLastError());
    const std::wstring method(request.method.begin(), request.method.end());
    HINTERNET opened = WinHttpOpenRequest(connection.get(), method.c_str(), path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                          WINHTTP_DEFAULT_ACCEPT_TYPES,
                                          parts.nScheme == INTERNET_SCHEME_HTTPS ? WINHTTP_FLAG_SECURE : 0);
    if (!opened) return failed(GetLastError());
    // From here the handle belongs to `cancel`, which closes it at the end or when ended from outside.
    if (!cancel.attach(opened)) {
        WinHttpCloseHandle(opened);
        return failed(ERROR_WINHTTP_OPERATION_CANCELLED);
    }
    struct Detach {
        RequestCancel& cancel;
        ~Detach() { cancel.detach(); }
    } detach{cancel};
    HINTERNET const req = opened;
    // The wait for the answer's headers has a limit of its own, which some implementations (Wine's)
    // do not take from the receive time-out: without it a service that never answers holds the
    // request for ever.
    DWORD responseTimeout = static_cast<DWORD>(t);
    WinHttpSetOption(req, WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout, sizeof responseTimeout);
    std::wstring headers;
    if (!request.contentType.empty())
        headers = L"Content-Type: " + std::wstring(request.contentType.begin(), request.contentType.end()) + L"\r\n";
    const auto bodySize = static_cast<DWORD>(request.body.size());
    if (!WinHttpSendRequest(req, headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                            headers.empty() ? 0 : static_cast<DWORD>(-1),
                            bodySize ? const_cast<char*>(request.body.data()) : WINHTTP_NO_REQUEST_DATA, bodySize,
                            bodySize, 0) ||
        !WinHttpReceiveResponse(req, nullptr))
        return failed(GetLastError());

    HttpAnswer answer;
    DWORD status = 0, size = sizeof status;
    if (!WinHttpQueryHeaders(req, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX))
        return failed(GetLastError());
    answer.status = static_cast<int>(status);
    for (;;) {
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(req, &available)) return failed(GetLastError());
        if (available == 0) break;
        const std::size_t at = answer.body.size();
        answer.body.resize(at + available);
        DWORD read = 0;
        if (!WinHttpReadData(req, answer.body.data() + at, available, &read)) return failed(GetLastError());
        answer.body.resize(at + read);
        if (read == 0 || answer.body.size() > MaxAnswerBytes) break;
    }
    answer.outcome = HttpAnswer::Outcome::Answered;
    return answer;
}

void WinHttp::send(const HttpRequest& request, std::function<void(const HttpAnswer&)> done) {
    auto answer = std::make_shared<HttpAnswer>();
    auto cancel = std::make_shared<RequestCancel>();
    live_->add(cancel);
    background_.run([request, answer, cancel] { *answer = fetch(request, cancel.get()); },
                    [live = live_, answer, cancel, done = std::move(done)] {
                        live->remove(cancel);
                        done(*answer);
                    });
}

std::u16string WinTimeOfDay::timeOfDayText() const {
    wchar_t buffer[128]{};
    const int n = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, nullptr, nullptr, buffer, 128);
    return n > 1 ? fromWide(std::wstring_view(buffer, static_cast<std::size_t>(n - 1))) : std::u16string();
}

}  // namespace tessarin::win
