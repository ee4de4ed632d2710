#pragma once
// The stand-in translation service (helpers/http_stand_in.cpp) on 127.0.0.1, started for a test
// and killed when it goes: its port, and the requests it was sent.
#include <windows.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "base/files.h"
#include "running_program.h"

namespace tessarin::wintest {

class StandIn {
public:
    // mode: "v2", "libre", "lookup" or "silent" (never answers).
    StandIn(const char* mode, const std::filesystem::path& folder)
        : portFile(folder / L"port.txt"), log(folder / L"requests.log") {
        std::wstring line = L"\"" + (programFolder() / L"http_stand_in.exe").wstring() + L"\" " +
                            std::wstring(mode, mode + std::strlen(mode)) + L" \"" + portFile.wstring() + L"\" \"" +
                            log.wstring() + L"\"";
        // A port file left by an earlier run names a port that another service may hold now.
        std::error_code ignored;
        std::filesystem::remove(portFile, ignored);
        std::filesystem::remove(log, ignored);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return;
        // Under Wine the renamed file stays open for a moment in the server's MoveFileW, and a
        // read in that moment fails with a sharing violation: read again until it succeeds.
        for (int waited = 0; waited < 10000 && port.empty(); waited += 20) {
            try {
                if (std::filesystem::exists(portFile)) port = readWholeFile(portFile);
            } catch (const FileError&) {
            }
            if (port.empty()) Sleep(20);
        }
    }
    ~StandIn() {
        if (!pi.hProcess) return;
        TerminateProcess(pi.hProcess, 0);
        WaitForSingleObject(pi.hProcess, 5000);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    std::string requests() const { return std::filesystem::exists(log) ? readWholeFile(log) : std::string(); }

    std::filesystem::path portFile, log;
    std::string port;
    PROCESS_INFORMATION pi{};
};

}  // namespace tessarin::wintest
