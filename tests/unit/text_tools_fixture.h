#pragma once
// The program on fakes with a list to work on: entries with packages and check marks, the
// favourites folder and the cues the text tools play.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/files.h"
#include "base/text.h"
#include "core/clip_package.h"
#include "core/entry_file.h"
#include "support/app_on_fakes.h"
#include "support/fixed_file_reading.h"

namespace tessarin::texttest {

using Strings = std::vector<std::u16string>;

class TextToolsFixture : public ::testing::Test, public support::AppOnFakes {
protected:
    TextToolsFixture() {
        std::filesystem::create_directories(folder / u"固定条目");
        for (const char16_t* cue : {u"查找成功.wav", u"全部删除.wav"}) touch(folder / u"音效" / cue);
        app->store().clearRows();
        app->store().setKind(ListKind::History);
        sound.played.clear();
        dialogs.shown.clear();
    }

    // The list holds these texts, entry i with a package of its own unless told otherwise; the
    // archive equals the list.
    void fill(const Strings& texts, const std::u16string& checked = {}, bool packages = true) {
        HistoryStore& store = app->store();
        store.clearRows();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store.addRow(makeText(texts[i]), packages ? packageOf(texts[i]) : nullptr);
            if (checked.find(static_cast<char16_t>(u'0' + i)) != std::u16string::npos)
                store.setChecked(static_cast<int>(i), true);
        }
        store.refreshSessionArchive();
    }
    // A package that names its text (a Unicode text record), so that a package is known by it.
    static SharedPackage packageOf(const std::u16string& text) {
        Bytes data;
        for (char16_t c : text + u'\0') {
            data.push_back(static_cast<std::uint8_t>(c & 0xFF));
            data.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        return std::make_shared<const Bytes>(encodePackage({{cf::UnicodeText, u"", data}}));
    }
    // The text its package names; "" without a package.
    std::u16string packageText(int row) const {
        const HistoryEntry& e = app->store().at(row);
        if (!e.hasPackage()) return u"";
        const auto records = decodePackage(*e.package);
        std::u16string t;
        for (std::size_t i = 0; i + 1 < records.at(0).data.size(); i += 2) {
            const auto c = static_cast<char16_t>(records[0].data[i] | records[0].data[i + 1] << 8);
            if (c == 0) break;
            t += c;
        }
        return t;
    }
    // Every entry still carries its own package (the one that names its text).
    void expectOwnPackages() const {
        for (int i = 0; i < app->store().count(); ++i)
            EXPECT_EQ(packageText(i), app->store().text(i)) << "row " << i;
    }
    void expectArchiveEqualsList() const {
        const auto& rows = app->store().rows();
        const auto& archive = app->store().archive();
        ASSERT_EQ(archive.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(*archive[i].text, *rows[i].text) << i;
            EXPECT_EQ(archive[i].package, rows[i].package) << i;
        }
    }
    // The check marks as the rows' indexes ("02" for rows 0 and 2).
    std::u16string checks() const {
        std::u16string out;
        for (int i = 0; i < app->store().count(); ++i)
            if (app->store().at(i).checked) out += static_cast<char16_t>(u'0' + i);
        return out;
    }
    void select(int row) { app->store().select(row); }
    void run(const char* id) { ASSERT_TRUE(runCommand(id)) << id; }

    // The fixed view with these entries from the favourites file.
    void showFixed(const Strings& texts) {
        std::vector<std::u16string_view> views(texts.begin(), texts.end());
        writeFileAtomically(app->paths().fixedEntriesFile(), writeEntriesUtf8(views));
        app->views().showFixedView();
        ASSERT_TRUE(app->store().fixedViewShown());
        dialogs.shown.clear();
    }
    Strings fixedFileEntries() const { return support::fixedFileEntries(*app, codepage); }
    Strings favourites() { return support::favouriteTexts(*app); }
};

}  // namespace tessarin::texttest
