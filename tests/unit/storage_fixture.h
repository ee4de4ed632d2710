#pragma once
// The storage features of the program's own App over the fakes: the database store with the file
// commands that offer it, the encryption commands and the spreadsheet import.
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

    DatabaseCommands& database = app->database();
    FileCommands& fileCommands = app->fileCommands();
    EncryptionCommands& encryption = app->encryption();
    SpreadsheetImport& import = app->spreadsheetImport();
};

}  // namespace tessarin::apptest
