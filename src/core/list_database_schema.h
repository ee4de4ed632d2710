#pragma once
// The table of a list database: one row per entry, in list order (rowid order).
//   liuyou  1 when the entry has a clipboard package
//   memo    the entry's text
//   liu     the entry's clipboard package (ClipPackage stream) when liuyou is 1
// Shared by the program and the build step that makes the empty template database.

namespace tessarin {

inline constexpr char kListTable[] = "Tessarin流格式保存表";
inline constexpr char kListSchema[] =
    "CREATE TABLE IF NOT EXISTS \"Tessarin流格式保存表\" ("
    "id INTEGER PRIMARY KEY, liuyou INTEGER NOT NULL DEFAULT 0, memo TEXT NOT NULL DEFAULT '', liu BLOB)";

}  // namespace tessarin
