/*
 * Loads and saves the history list as a database file, either in the foreground behind a busy
 * cursor or as a job run by c_.jobs. Every read goes through readListDatabase, capped two rows
 * past the store's capacity, and then fillList hands the entries one by one to the loader's
 * replaceList. Read failures reach the user through tellReadError. Background saves write to a
 * temporary file beside the target and replace the target only once that write is whole. The exit
 * record is this same database at a fixed path, loaded at once and saved in the foreground.
 */
#include "core/database_commands.h"

#include <exception>
#include <optional>
#include <span>
#include <vector>
#include <system_error>

#include "base/files.h"
#include "base/text.h"
#include "core/activation.h"
#include "core/list_database.h"
#include "core/shared_text.h"

namespace tessarin {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a missing or unreachable path simply not a file, with no
// exception.
bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

// Each error kind gets its own dialog: Damaged adds the error's detail to the not-a-database text,
// Locked names the path, and Failed goes to the generic error display.
void DatabaseCommands::tellReadError(const fs::path& path, const ListDatabaseError& error) {
    using K = ListDatabaseError::Kind;
    const std::u16string title(ErrorTitle);
    switch (error.kind()) {
    case K::NotADatabase:
        c_.dialogs.message(std::u16string(NotADatabaseMessage), title);
        break;
    case K::Damaged:
        c_.dialogs.message(std::u16string(NotADatabaseMessage) + u"\r\n" + errorText(error), title);
        break;
    case K::AccessFile:
        c_.dialogs.message(std::u16string(AccessFileMessage), title);
        break;
    case K::Locked:
        c_.dialogs.message(std::u16string(LockedMessage) + pathToU16(path), title);
        break;
    case K::Failed:
        c_.dialogs.showError(error);
        break;
    }
}

// Returns an empty Loaded when there is no file, and Refused after the dialog when the read
// throws; the busy cursor ends before the list is filled.
DatabaseCommands::Loaded DatabaseCommands::loadList(const fs::path& path, ListLoader::Filling filling) {
    if (!isFile(path)) return {};
    ListDatabaseContent content;
    {
        BusyCursor busy(c_.view);
        try {
            // Two rows beyond the capacity are enough for the loader to stop with its message.
            content = readListDatabase(path, static_cast<std::size_t>(HistoryStore::EntryCapacity) + 2);
        } catch (const ListDatabaseError& e) {
            tellReadError(path, e);
            return {false, LoadResult::Refused};
        }
    }
    return fillList(path, content, filling);
}

// An empty database changes nothing and returns an empty Loaded.
DatabaseCommands::Loaded DatabaseCommands::fillList(const fs::path& path, ListDatabaseContent& content,
                                                    ListLoader::Filling filling) {
    if (content.entries.empty()) return {};
    std::size_t next = 0;
    // The generator moves each entry out of content and returns false after the last one, so
    // content is left emptied.
    LoadResult read = c_.loader.replaceList(path, [&](SharedText& text, SharedPackage& package) {
        if (next == content.entries.size()) return false;
        text = std::move(content.entries[next].text);
        package = std::move(content.entries[next].package);
        ++next;
        return true;
    }, filling);
    // For example, 3 damaged packages give the message "3" followed by the damaged-packages text,
    // and a Complete read is then reported as CutShort.
    if (content.damagedPackages > 0)
        c_.dialogs.message(toU16(content.damagedPackages) + std::u16string(DamagedPackagesMessage), std::u16string(ErrorTitle));
    if (read == LoadResult::Complete && content.damagedPackages > 0) read = LoadResult::CutShort;
    c_.files.listFile.read(read == LoadResult::Complete);
    return {true, read};
}

// Only ListDatabaseError is caught; a Locked error swaps the lead text for the locked message.
bool DatabaseCommands::writeEntries(const fs::path& path, std::span<const HistoryEntry> entries) {
    BusyCursor busy(c_.view);
    try {
        writeListDatabase(path, entries, c_.paths.databaseTemplate());
        return true;
    } catch (const ListDatabaseError& e) {
        const std::u16string_view lead = e.kind() == ListDatabaseError::Kind::Locked ? LockedMessage : SaveFailedMessage;
        c_.dialogs.error(std::u16string(lead) + pathToU16(path) + u"\r\n" + errorText(e));
        return false;
    }
}

bool DatabaseCommands::save(const fs::path& path) { return writeEntries(path, c_.store.rows()); }

namespace {

// What the background save left: the new database beside the target, or why it failed.
struct WrittenDatabase {
    fs::path temporary;
    bool failed = false;
    bool locked = false;
    std::u16string detail;
};

}  // namespace

// The worker captures only the temporary path and the template by value, so it touches nothing of
// this object.
bool DatabaseCommands::saveInBackground(const fs::path& path) {
    const fs::path temporary = temporaryBeside(path);
    return c_.jobs.start<WrittenDatabase>(
        std::u16string(SavingTitle),
        [temporary, templateFile = c_.paths.databaseTemplate()](const ListSnapshot& list,
                                                                JobTicket& ticket) -> std::optional<WrittenDatabase> {
            // Entries of the worker's own, made from the copy: the list's texts stay on the UI thread.
            std::vector<HistoryEntry> entries;
            entries.reserve(list.texts.size());
            // texts, packages and checked are indexed by the same i, so the snapshot must hold all
            // three at equal length.
            for (std::size_t i = 0; i < list.texts.size(); ++i)
                entries.push_back({makeText(list.texts[i]), list.packages[i], list.checked[i]});
            WrittenDatabase written;
            written.temporary = temporary;
            try {
                // The progress callback returns false once the job is cancelled; writeListDatabase
                // then reports a partial write and the job yields no result.
                const bool whole = writeListDatabase(temporary, entries, templateFile, [&](std::size_t done) {
                    ticket.advance(done);
                    return !ticket.cancelled();
                });
                if (!whole) return std::nullopt;
            } catch (const ListDatabaseError& e) {
                written.failed = true;
                written.locked = e.kind() == ListDatabaseError::Kind::Locked;
                written.detail = errorText(e);
            }
            return written;
        },
        [this, path](WrittenDatabase&& written) {
            // After a failed write the target is left as it was; only the dialog reports it.
            if (written.failed) {
                c_.dialogs.error(std::u16string(written.locked ? LockedMessage : SaveFailedMessage) + pathToU16(path) +
                                 u"\r\n" + written.detail);
                return;
            }
            try {
                // The target is replaced only after a whole, error-free write into the temporary.
                replaceWithTemporary(written.temporary, path);
            } catch (const FileError& e) {
                c_.dialogs.error(std::u16string(SaveFailedMessage) + pathToU16(path) + u"\r\n" + errorText(e));
            }
        },
        [](WrittenDatabase&& written) {
            // This last handler deletes the temporary unless the write failed.
            std::error_code ignored;
            if (!written.failed) fs::remove(written.temporary, ignored);
        });
}

namespace {

// What the background read of a database gave: its entries, or why not.
struct ReadDatabase {
    ListDatabaseContent content;
    std::exception_ptr failure;
};

}  // namespace

// No job starts when the path is not a regular file, and the call returns false.
bool DatabaseCommands::openInBackground(const fs::path& path, DatabaseRead read) {
    if (!isFile(path)) return false;
    return c_.jobs.start<ReadDatabase>(
        std::u16string(OpeningTitle),
        [path](const ListSnapshot&, JobTicket& ticket) -> std::optional<ReadDatabase> {
            ReadDatabase done;
            try {
                // Two rows beyond the capacity are enough for the loader to stop with its message.
                done.content = readListDatabase(path, static_cast<std::size_t>(HistoryStore::EntryCapacity) + 2);
            } catch (const ListDatabaseError&) {
                // The exception is stored rather than handled here, so that the finishing handler
                // can rethrow it and report it through tellReadError.
                done.failure = std::current_exception();
            }
            // The reader reports no progress: the line shows the start until the read is done.
            if (ticket.cancelled()) return std::nullopt;
            return done;
        },
        [this, path, read = std::move(read)](ReadDatabase&& done) {
            if (done.failure) {
                try {
                    std::rethrow_exception(done.failure);
                } catch (const ListDatabaseError& e) {
                    tellReadError(path, e);
                }
                return;
            }
            // read receives a function that fills the list with progress and returns whether the
            // list was replaced, so the caller decides when the fill runs.
            read([&] { return fillList(path, done.content, ListLoader::Filling::WithProgress).listReplaced; });
        });
}

bool DatabaseCommands::saveEntry(const fs::path& path, int row) {
    // Out-of-range rows return false without writing anything; a valid row is written as a
    // database of one entry.
    if (row < 0 || row >= c_.store.count()) return false;
    return writeEntries(path, std::span(&c_.store.at(row), 1));
}

void DatabaseCommands::switchExitRecordOption() {
    c_.options.exitRecordAsDatabase = !c_.options.exitRecordAsDatabase;
    // The hint appears only when the option is switched on, not when it is switched off.
    if (c_.options.exitRecordAsDatabase) c_.dialogs.message(std::u16string(ExitRecordOptionHint), u"友情提示");
}

LoadResult DatabaseCommands::loadExitRecord() {
    const fs::path path = c_.paths.exitDatabase();
    // The list kind, the view and the current file are switched before the existence check, so a
    // missing record still leaves the history list showing.
    c_.store.setKind(ListKind::History);
    c_.view.viewChanged();
    c_.files.currentFile = path;
    if (!isFile(path)) {
        c_.dialogs.message(std::u16string(MissingExitDatabaseMessage), std::u16string(ErrorTitle));
        // A missing record counts as Complete after its message, since nothing was cut short.
        return LoadResult::Complete;
    }
    // The caption is saved so that it can be restored around the load.
    const std::u16string caption = c_.view.caption();
    c_.view.setCaption(std::u16string(LoadingCaption));
    // At once, as the text record: the database was read in one go, and the window need not be
    // refreshed (nor other messages handled) while the rows go into the list.
    const Loaded loaded = loadList(path, ListLoader::Filling::AtOnce);
    // The record is the session's history: the archive holds the same entries and packages.
    if (loaded.listReplaced) c_.store.refreshSessionArchive();
    c_.view.setCaption(caption);
    setActivationMode(c_.options, c_.view, ActivationMode::None);
    return loaded.read;
}

bool DatabaseCommands::writeExitRecord() {
    const std::u16string caption = c_.view.caption();
    // The caption shows the saving text only for the duration of the foreground save and is then
    // restored.
    c_.view.setCaption(std::u16string(SavingCaption));
    const bool saved = save(c_.paths.exitDatabase());
    c_.view.setCaption(caption);
    return saved;
}

}  // namespace tessarin
