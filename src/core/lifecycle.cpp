#include "core/lifecycle.h"

#include <optional>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "core/entry_file.h"
#include "core/extension_settings.h"

namespace tessarin {

namespace {

namespace fs = std::filesystem;

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

}  // namespace

std::u16string windowsName(WinPlatform platform, int major, int minor) {
    // The version is major.minor read as a decimal number: 4.1 and 4.10 are the same.
    const auto decimal = [](int m) {
        while (m > 0 && m % 10 == 0) m /= 10;
        return m;
    };
    const auto is = [&](int ma, int mi) { return major == ma && decimal(minor) == decimal(mi); };
    std::u16string name = u"win";
    switch (platform) {
    case WinPlatform::Win32s:
        return name + u"32";
    case WinPlatform::Windows9x:
        if (is(4, 0)) return name + u"95";
        if (is(4, 10)) return name + u"98";
        if (is(4, 90)) return name + u"Me";
        return name + u"9x";
    case WinPlatform::NT:
        if (is(3, 51)) return name + u"NT 3.51";
        if (is(4, 0)) return name + u"NT 4.0";
        if (is(5, 0)) return name + u"2000";
        if (is(5, 1)) return name + u"XP";
        if (is(5, 2)) return name + u"2003";
        if (is(6, 0)) return name + u"Vista";
        if (is(6, 1)) return name + u"7";
        return name;
    case WinPlatform::Other:
        break;
    }
    return name + u"??";
}

IconChoice chooseStartIcon(const std::u16string& stored, const AppPaths& paths) {
    IconChoice choice;
    const fs::path storedPath(stored);
    // The file name after the last separator of either kind (the stored path is a Windows path).
    const std::u16string name = stored.substr(stored.find_last_of(u"\\/") == std::u16string::npos
                                                  ? 0
                                                  : stored.find_last_of(u"\\/") + 1);
    if (!stored.empty() && isFile(storedPath)) {
        choice.path = storedPath;
    } else if (!name.empty() && isFile(paths.iconFolder() / name)) {
        choice.path = paths.iconFolder() / name;
    } else {
        choice.path = paths.iconFolder() / u"Tessarin主图标.ico";
    }
    choice.load = isFile(choice.path) && asciiLower(choice.path.extension().u16string()) == u".ico";
    return choice;
}

void Lifecycle::renameSampleTables() {
    static constexpr std::pair<const char16_t*, const char16_t*> renames[] = {
        {u"样例表格1_春兰.txt", u"样例表格1_春花烂漫.txt"},
        {u"样例表格2_夏竹.txt", u"样例表格2_夏日炎炎.txt"},
        {u"样例表格3_秋菊.txt", u"样例表格3_秋风习习.txt"},
        {u"样例表格4_冬梅.txt", u"样例表格4_冬暖夏凉.txt"},
    };
    const fs::path folder = c_.paths.sampleTables();
    for (const auto& [from, to] : renames) {
        const fs::path oldFile = folder / from, newFile = folder / to;
        std::error_code ec;
        if (!isFile(oldFile) || fs::exists(newFile, ec)) continue;
        // A read-only old file is made writable first, as clearing its attributes would.
        fs::permissions(oldFile, fs::perms::owner_write, fs::perm_options::add, ec);
        fs::rename(oldFile, newFile, ec);
    }
}

Options Lifecycle::startOptions() const {
    Options start;
    start.trayIconFile = pathToU16(c_.paths.iconFolder() / u"系统托盘主图标.ico");
    start.windowTitle = std::u16string(kDefaultWindowTitle);
    return start;
}

void Lifecycle::beforeJoin() {
    // A save cut short by a kill or a power cut leaves its temporary beside the old file.
    for (const fs::path& folder : {c_.paths.appFolder, c_.paths.fixedEntriesFile().parent_path(), c_.paths.saveFolder(),
                                   c_.paths.file(u"自动备份")})
        removeStaleTemporaries(folder);
    const Options start = startOptions();
    c_.options.trayIconFile = start.trayIconFile;
    c_.options.windowTitle = start.windowTitle;
    renameSampleTables();
    readSettings();
    const fs::path marker = c_.paths.file(kFirstStartMarker.data());
    if (!isFile(marker)) {
        firstStart = true;
        try {
            writeFileAtomically(marker, "");
        } catch (const FileError&) {
            // A read-only folder: every start then counts as a first start, which only repeats
            // the introduction.
        }
    }
}

void Lifecycle::readSettings() {
    const Options start = startOptions();
    settingsStatus_ = readSettingsFile(c_.paths.settingsFile(), c_.options, c_.codepage, c_.dialogs, start);
    // A damaged file holds what the options did not take: it is kept before it is written over.
    settingsFile_.read(settingsStatus_ == SettingsReadStatus::Ok || settingsStatus_ == SettingsReadStatus::Missing);
    if (closed_) return;  // closed while its box was up: the rest of the reading is not needed
    extensionFile_.read(readExtensionSettingsFile(c_.paths.extensionSettingsFile(), c_.options, c_.dialogs, start));
    if (settingsStatus_ == SettingsReadStatus::Ok || settingsStatus_ == SettingsReadStatus::Incomplete)
        c_.files.dialogFolder = c_.paths.saveFolder();
    settingsRead_ = !closed_;
}

void Lifecycle::writeSettings() {
    // Closed before they were read: the files stay as they are.
    if (!settingsRead_) return;
    const auto [width, height] = c_.view.windowSize();
    c_.options.savedWidth = width;
    c_.options.savedHeight = height;
    if (setAsideIfUnread(c_.paths.settingsFile(), settingsFile_, kSettingsSetAsideMessage, kSettingsKeptMessage))
        writeSettingsFile(c_.paths.settingsFile(), c_.options, c_.codepage);
    if (setAsideIfUnread(c_.paths.extensionSettingsFile(), extensionFile_, kExtensionSetAsideMessage,
                         kExtensionKeptMessage))
        writeExtensionSettingsFile(c_.paths.extensionSettingsFile(), c_.options);
}

void Lifecycle::applySettings() {
    if (c_.options.windowTitle.empty()) c_.options.windowTitle = std::u16string(kDefaultWindowTitle);
    c_.view.setTitle(c_.options.windowTitle);
    const IconChoice icon = chooseStartIcon(c_.options.trayIconFile, c_.paths);
    c_.options.trayIconFile = pathToU16(icon.path);
    if (icon.load) c_.view.setIcon(icon.path);
}

LoadResult Lifecycle::loadExitRecord() {
    const fs::path file = c_.paths.exitRecord();
    // A fresh install has no exit record yet: nothing to load, nothing to report.
    if (!isFile(file)) {
        textRecord_.read(true);
        return LoadResult::Complete;
    }
    c_.store.setKind(ListKind::History);
    c_.options.folderMode = false;
    c_.options.addressMode = false;
    c_.view.viewChanged();
    c_.files.currentFile = file;

    std::optional<EntryReader> reader = c_.loader.readEntries(file);
    if (!reader) {
        textRecord_.read(false);
        return LoadResult::Refused;
    }
    // At once: at start nothing else is waiting for the list, and refreshing the window every
    // hundred entries would cost more than the reading itself.
    LoadResult result = c_.loader.replaceList(
        file, [&reader](SharedText& text, SharedPackage&) { return reader->next(text); }, ListLoader::Filling::AtOnce);
    if (result == LoadResult::Complete) result = ListLoader::readCompletely(*reader);
    textRecord_.read(result == LoadResult::Complete);
    // The record is the session's history: the archive holds the same entries.
    c_.store.refreshSessionArchive();
    return result;
}

void Lifecycle::firstShow() {
    if (firstShowDone || closed_) return;
    firstShowDone = true;
    bool textLoaded = false, databaseLoaded = false;
    if (c_.options.loadExitRecordAtStart && c_.options.exitRecordAsDatabase) {
        databaseRecord_.read(c_.database.loadExitRecord() == LoadResult::Complete);
        databaseLoaded = true;
    } else if (c_.options.loadExitRecordAtStart) {
        loadExitRecord();
        textLoaded = true;
    }
    // The switches that kept a record from loading may themselves be damaged.
    if (settingsStatus_ != SettingsReadStatus::Ok) {
        if (!textLoaded && isFile(c_.paths.exitRecord())) textRecord_.unread = true;
        if (!databaseLoaded && isFile(c_.paths.exitDatabase())) databaseRecord_.unread = true;
    }
    // Closed while a box of the loading was up: that closing kept the old record, and the rest
    // of the first showing would act for a window that is gone.
    if (closed_) return;
    recordSettled_ = true;
    if (!c_.options.monitorAtStart && c_.options.monitoring) c_.monitor.setMonitoring(false);
    if (c_.options.rememberWindowSize) {
        const auto [width, height] = c_.view.windowSize();
        if (c_.options.savedWidth <= width + 8 && c_.options.savedHeight <= height + 8 && c_.options.savedWidth > 0 &&
            c_.options.savedHeight > 0)
            c_.view.resizeWindow(c_.options.savedWidth, c_.options.savedHeight);
    }
}

bool Lifecycle::setAsideIfUnread(const fs::path& file, UnreadFile& record, std::u16string_view setAsideMessage,
                                 std::u16string_view keptMessage) {
    return tessarin::setAsideIfUnread(record, file, c_.paths.backupFolder(), localTime(), c_.dialogs, setAsideMessage,
                                      keptMessage);
}

bool Lifecycle::writeExitRecord() {
    // Before the first showing has taken the exit record in, this run's list does not hold it.
    if (!recordSettled_) return false;
    if (c_.options.exitRecordAsDatabase) {
        if (!setAsideIfUnread(c_.paths.exitDatabase(), databaseRecord_, kExitDatabaseSetAsideMessage,
                              kExitDatabaseKeptMessage))
            return false;
        return c_.database.writeExitRecord();
    }
    if (!setAsideIfUnread(c_.paths.exitRecord(), textRecord_, kExitRecordSetAsideMessage, kExitRecordKeptMessage))
        return false;
    try {
        writeFileAtomically(c_.paths.exitRecord(), writeEntriesUtf8(c_.store.rowTexts()));
    } catch (const FileError& e) {
        c_.dialogs.showError(e);
        return false;
    }
    return true;
}

bool Lifecycle::close() {
    if (closed_) return false;
    closed_ = true;
    if (c_.store.fixedViewShown()) c_.views.showHistoryView();
    c_.monitor.watchdog().stop();
    const bool keepRecord = !decryptionUsed || c_.dialogs.confirm(std::u16string(kDecryptionQuestion),
                                                                  std::u16string(kDecryptionQuestionTitle));
    if (keepRecord) writeExitRecord();
    c_.steps.stopServices();
    try {
        writeSettings();
    } catch (const FileError& e) {
        c_.dialogs.showError(e);
    }
    c_.steps.beforeTerminate();
    if (restartRequested) c_.shell.startProgramAgain();
    return true;
}

bool Lifecycle::queryEndSession() {
    writeExitRecord();
    return true;
}

void Lifecycle::restart() {
    std::error_code ec;
    fs::current_path(c_.paths.appFolder, ec);
    restartRequested = true;
    c_.view.requestClose();
}

}  // namespace tessarin
