// Figures of the real program under Wine (or Windows): cold start with a full exit record against
// an empty one, the same record kept as a database against the text record, and the time from
// WM_CLOSE to the record on disk against a raw write of the same bytes. Run by
// bench/wine_figures.sh; prints figures, asserts nothing.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/list_database.h"
#include "core/settings_file.h"
#include "running_program.h"
#include "win32/adapters/win_codepage.h"

using namespace tessarin;
using namespace tessarin::wintest;
namespace fs = std::filesystem;

namespace {

double since(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

void writeSettings(const fs::path& folder, bool recordAsDatabase) {
    Options options;
    options.trayIconShown = false;  // removing a tray icon blocks for seconds under Wine
    options.exitRecordAsDatabase = recordAsDatabase;
    win::WinCodepage codepage;
    writeSettingsFile(folder / L"set", options, codepage);
}

fs::path prepareFolder(const wchar_t* name) {
    const fs::path folder = fs::temp_directory_path() / name;
    fs::remove_all(folder);
    fs::copy(programFolder() / L"AppFolder", folder, fs::copy_options::recursive);
    writeSettings(folder, false);
    return folder;
}

double startMs(const fs::path& folder, int rows) {
    RunningProgram program(folder);
    if (!program.hwnd || !program.waitRows(rows, 120000)) return -1;
    program.answerMs();
    return since(program.started);
}

// The median of three starts.
double medianStart(const fs::path& folder, int rows) {
    std::vector<double> runs{startMs(folder, rows), startMs(folder, rows), startMs(folder, rows)};
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

}  // namespace

int wmain() {
    const fs::path folder = prepareFolder(L"tessarin_startup_figures");
    std::vector<std::u16string> texts;
    for (int i = 0; i < 100001; ++i)
        texts.push_back(u"第" + std::u16string(1, u'0' + i % 10) + u"条 clipboard history entry with ordinary copied text 中文 mixed");

    writeRecord(folder / L"temp.txt", {});
    startMs(folder, 0);  // brings the Wine services up
    const double emptyStart = medianStart(folder, 0);
    double emptyExit = -1;
    {
        RunningProgram program(folder);
        const auto t0 = Clock::now();
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        program.waitExit(60000);
        emptyExit = since(t0);
    }
    writeRecord(folder / L"temp.txt", texts);
    const double fullStart = medianStart(folder, 100001);

    // The same entries as the exit database.
    std::vector<HistoryEntry> rows;
    rows.reserve(texts.size());
    for (const std::u16string& t : texts) rows.push_back({makeText(t), nullptr, false});
    writeListDatabase(folder / L"退出记录数据库.db", rows, {});
    writeSettings(folder, true);
    const double databaseStart = medianStart(folder, 100001);
    writeSettings(folder, false);

    // Exit: time until the record is replaced (its write time changes) after WM_CLOSE.
    double recordMs = -1, exitMs = -1;
    {
        RunningProgram program(folder);
        program.waitRows(100001, 120000);
        const auto before = fs::last_write_time(folder / L"temp.txt");
        const auto t0 = Clock::now();
        PostMessageW(program.hwnd, WM_CLOSE, 0, 0);
        std::error_code ec;
        for (int i = 0; i < 60000 && fs::last_write_time(folder / L"temp.txt", ec) == before; ++i) Sleep(1);
        recordMs = since(t0);
        program.waitExit(60000);
        exitMs = since(t0);
    }
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    const std::string bytes = writeEntriesUtf8(views);
    const auto r0 = Clock::now();
    HANDLE h = CreateFileW((folder / L"raw.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    const double rawMs = since(r0);
    const auto w0 = Clock::now();
    writeFileAtomically(folder / L"record.txt", bytes);
    const double writerMs = since(w0);

    std::printf("cold start: empty %.0f ms, with 100001 entries %.0f ms (ratio %.2f)\n", emptyStart, fullStart,
                fullStart / emptyStart);
    std::printf("cold start with the 100001 entries as the exit database %.0f ms, ratio to the text record %.2f\n",
                databaseStart, databaseStart / fullStart);
    std::printf("WM_CLOSE until the new exit record is on disk: %.0f ms\n", recordMs);
    std::printf("close until exit: empty list %.0f ms, 100001 entries %.0f ms; raw write of the %zu bytes %.0f ms\n",
                emptyExit, exitMs, bytes.size(), rawMs);
    std::printf("atomic replace of the record %.0f ms, ratio to the raw write %.2f\n", writerMs, writerMs / rawMs);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return 0;
}
