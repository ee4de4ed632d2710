#pragma once
// The storage features over the whole program's fakes: the database store with the file
// commands that offer it, the encryption commands and the spreadsheet import, built the way the
// program builds them.
#include <memory>

#include "app_test_base.h"
#include "core/clip_package.h"
#include "core/database_commands.h"
#include "core/file_commands.h"
#include "listtools/encryption_commands.h"
#include "listtools/spreadsheet_import.h"

namespace tessarin::apptest {

class StorageFixture : public AppFixture {
protected:
    StorageFixture()
        : database(DatabaseContext{app->store(), app->files(), app->loader(), dialogs, view, app->options(), app->paths()}),
          fileCommands(FileCommandsContext{app->store(), app->files(), app->loader(), dialogs, view, codepage, shell,
                                           app->options(), app->paths(), &database}),
          encryption(EncryptionContext{app->store(), dialogs, view, codepage, app->options(), app->bookmarks(), app->cues(),
                                       app->lifecycle().decryptionUsed}),
          import(SpreadsheetImportContext{app->store(), app->files(), app->loader(), dialogs, view, codepage, app->options(),
                                          app->paths(), nullptr}) {}

    // A package of one CF_UNICODETEXT record and one registered format.
    static SharedPackage packageOf(std::u16string_view text, const std::string& rtf = "{\\rtf1 x}") {
        Bytes unicode;
        for (char16_t c : text) {
            unicode.push_back(static_cast<std::uint8_t>(c & 0xFF));
            unicode.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        unicode.push_back(0);
        unicode.push_back(0);
        return std::make_shared<const Bytes>(encodePackage(
            {{cf::UnicodeText, u"", unicode}, {0xC0FF, u"Rich Text Format", Bytes(rtf.begin(), rtf.end())}}));
    }
    void addRow(const std::u16string& text, SharedPackage package = nullptr) {
        app->store().addRow(makeText(text), std::move(package));
    }
    std::vector<bool> rowPackages() const {
        std::vector<bool> out;
        for (const auto& r : app->store().rows()) out.push_back(r.hasPackage());
        return out;
    }
    std::vector<std::u16string> shownTexts() const { return dialogs.texts(); }

    DatabaseCommands database;
    FileCommands fileCommands;
    EncryptionCommands encryption;
    SpreadsheetImport import;
};

}  // namespace tessarin::apptest
