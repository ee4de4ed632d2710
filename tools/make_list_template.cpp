// Writes the empty list database that the program copies when it saves a list as a database.
#include <cstdio>
#include <filesystem>

#include "base/sqlite.h"
#include "core/list_database_schema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_list_template OUTPUT.db\n");
        return 2;
    }
    try {
        std::filesystem::remove(argv[1]);
        tessarin::sqlite::Database db(argv[1], tessarin::sqlite::OpenMode::Create);
        db.exec("PRAGMA page_size=65536");  // as the databases the program makes itself
        db.exec(tessarin::kListSchema);
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_list_template: %s\n", e.what());
        return 1;
    }
    return 0;
}
