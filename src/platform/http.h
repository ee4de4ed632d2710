#pragma once
#include <functional>
#include <string>

namespace tessarin {

// One HTTP request. The address is absolute ("http://host:port/path?query"), already encoded.
struct HttpRequest {
    std::string method = "GET";
    std::u16string url;
    std::string contentType;  // with a body only
    std::string body;
    int timeoutMs = 5000;     // for the whole request, from resolving to the answer's last byte
};

struct HttpAnswer {
    enum class Outcome { Answered, TimedOut, Failed };
    Outcome outcome = Outcome::Failed;
    int status = 0;            // the HTTP status, when answered
    std::string body;          // the bytes of the answer, when answered
    std::u16string error;      // what went wrong, in the system's words, when it failed
};

// The network for the translator. A request never holds up the user interface: it runs away from
// the UI thread and its answer (or its failure) comes back on the UI thread, from the message loop.
class Http {
public:
    Http() = default;
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;
    virtual ~Http() = default;
    virtual void send(const HttpRequest& request, std::function<void(const HttpAnswer&)> done) = 0;
};

}  // namespace tessarin
