#pragma once
// List databases: a list with the clipboard package of every entry, in one SQLite file (table
// and columns in list_database_schema.h). Saving replaces the file atomically (a temporary
// database beside it, renamed over it); reading refuses what is not such a database.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/history_store.h"

namespace tessarin {

// Texts longer than this many UTF-16 units are stored cut to TruncatedLength behind the warning.
inline constexpr std::size_t kDatabaseTextLimit = 65535;
inline constexpr std::size_t kDatabaseTruncatedLength = 65000;
inline constexpr std::u16string_view kDatabaseTruncationWarning =
    u"警告！数据过长，大于65535字节,已删节部分数据！           ";

class ListDatabaseError : public std::runtime_error {
public:
    enum class Kind {
        NotADatabase,  // not SQLite, or the table is missing
        AccessFile,    // an Access (Jet/ACE) file
        Damaged,       // SQLite, but unreadable (truncated, corrupt)
        Locked,        // held by another program
        Failed,        // anything else (disk full, no rights); what() has the system's words
    };
    ListDatabaseError(Kind kind, const std::string& detail) : std::runtime_error(detail), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The text as the memo column keeps it (the 65535 rule).
std::u16string databaseMemo(std::u16string_view text);

// Writes the entries, in order, as a new database at `path`: a copy of `templateFile` when that
// is a list database, else a database made here with the same table. One transaction; the old
// file stays whole until the new one is complete. Throws ListDatabaseError. `going`, when given,
// hears how many entries are written after each batch; false from it stops the write, leaves the
// old file whole and returns false.
bool writeListDatabase(const std::filesystem::path& path, std::span<const HistoryEntry> entries,
                       const std::filesystem::path& templateFile,
                       const std::function<bool(std::size_t written)>& going = {});

struct ListDatabaseContent {
    std::vector<ArchivedEntry> entries;
    // Rows whose package could not be read: those entries came back with their text alone.
    int damagedPackages = 0;
};

// Reads at most `maxRows` rows in order. Throws ListDatabaseError.
ListDatabaseContent readListDatabase(const std::filesystem::path& path, std::size_t maxRows);

// Whether the first bytes of a file are those of an Access database.
bool looksLikeAccessDatabase(std::string_view head);

}  // namespace tessarin
