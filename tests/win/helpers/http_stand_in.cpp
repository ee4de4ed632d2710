// A stand-in translation service on 127.0.0.1 for the Windows tests.
//   http_stand_in.exe MODE PORTFILE LOGFILE
// Listens on a free port and writes its number to PORTFILE. Every request (request line, headers
// and body) is appended to LOGFILE. MODE: "v2" answers with one XML string element, "libre" with a
// LibreTranslate JSON object, "silent" takes connections and never answers, "drip" answers a
// LibreTranslate object one byte every 2 s. Runs until killed.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string narrow(const wchar_t* w) {
    std::string out;
    for (; *w; ++w) out += static_cast<char>(*w);
    return out;
}

void append(const std::wstring& file, const std::string& bytes) {
    if (FILE* f = _wfopen(file.c_str(), L"ab")) {
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }
}

// The request up to the end of its body (Content-Length), or what came before the peer stopped.
std::string readRequest(SOCKET s) {
    std::string in;
    char buffer[4096];
    for (;;) {
        const std::size_t headEnd = in.find("\r\n\r\n");
        if (headEnd != std::string::npos) {
            std::size_t length = 0;
            const std::size_t at = in.find("Content-Length:");
            if (at != std::string::npos && at < headEnd) length = std::stoul(in.substr(at + 15));
            if (in.size() >= headEnd + 4 + length) return in;
        }
        const int n = recv(s, buffer, sizeof buffer, 0);
        if (n <= 0) return in;
        in.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) return 2;
    const std::string mode = narrow(argv[1]);
    const std::wstring portFile = argv[2], logFile = argv[3];
    WSADATA wsa;
    if (WSAStartup(MAKEWORD(2, 2), &wsa) != 0) return 3;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 8) != 0) return 4;
    int size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    {
        const std::string port = std::to_string(ntohs(address.sin_port));
        const std::wstring temporary = portFile + L".tmp";
        if (FILE* f = _wfopen(temporary.c_str(), L"wb")) {
            fwrite(port.data(), 1, port.size(), f);
            fclose(f);
        }
        MoveFileExW(temporary.c_str(), portFile.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    std::vector<SOCKET> held;
    for (;;) {
        SOCKET s = accept(listener, nullptr, nullptr);
        if (s == INVALID_SOCKET) continue;
        const std::string request = readRequest(s);
        append(logFile, request + "\n----\n");
        if (mode == "silent") {
            held.push_back(s);  // never answered, never closed
            continue;
        }
        if (mode == "drip") {
            std::thread([s] {
                const std::string body = "{\"translatedText\":\"" + std::string(200, 'x') + "\"}";
                const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
                bool open = send(s, head.data(), static_cast<int>(head.size()), 0) > 0;
                for (std::size_t i = 0; open && i < body.size(); ++i) {
                    Sleep(2000);
                    open = send(s, body.data() + i, 1, 0) > 0;
                }
                closesocket(s);
            }).detach();
            continue;
        }
        std::string body;
        std::string type = "text/xml; charset=utf-8";
        if (mode == "v2") {
            body = "<string xmlns=\"http://schemas.microsoft.com/2003/10/Serialization/\">"
                   "\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C &amp; co</string>";
        } else if (mode == "lookup") {
            // A quick lookup's answer with more after its first "]]]".
            type = "text/plain; charset=utf-8";
            body = "[[[\"\xE8\x8B\xB9\xE6\x9E\x9C\",\"apple\"]]],\n[\"noun\"]]";
        } else {
            type = "application/json";
            body = "{\"translatedText\":\"\\u4f60\\u597d\\uff0cLibreTranslate\"}";
        }
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
                                   std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
        send(s, answer.data(), static_cast<int>(answer.size()), 0);
        shutdown(s, SD_SEND);
        closesocket(s);
    }
}
