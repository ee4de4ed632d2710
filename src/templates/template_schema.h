#pragma once
// The table of the template database "分类模板data\分类模板.db": one row per node below the root.
//   ID       the node's number, unique
//   PID      the number of its parent node, 0 for the root "我的目录"
//   Caption  the node's name
//   mytext   the node's data, the template text
// Shared by the program and the build step that makes the database the program ships with.

namespace tessarin {

inline constexpr char kTemplateSchema[] =
    "CREATE TABLE IF NOT EXISTS Dir (ID INTEGER PRIMARY KEY, PID INTEGER NOT NULL DEFAULT 0, "
    "Caption TEXT NOT NULL DEFAULT '', mytext TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX IF NOT EXISTS Dir_PID ON Dir (PID);";

}  // namespace tessarin
