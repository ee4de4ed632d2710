// The long commands that work in the background over a copy of the list — saving and opening a
// database, importing a sheet — apply their result in one step when they are done; a cancel, at any point,
// or a list that changed meanwhile, leaves the list and the files as they were. (Encryption has its
// own such test beside its other rules.)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/files.h"
#include "core/list_database.h"
#include "storage_fixture.h"

namespace tessarin {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::u16string>;

// Runs each of the three background commands (save, sheet import, database open) through the same
// four interleavings, so that every command is checked under one shared set of rules.
class ListJobCommandsTest : public apptest::StorageFixture {
protected:
    // Says what happens between the start of a command and the arrival of its completion. Each
    // value drives exactly one step in runWith.
    enum class Meanwhile { Nothing, CancelBeforeTheWork, CancelAfterTheWork, ListChanged };

    // Starts a command with the worker held, does `meanwhile`, lets the worker run and the
    // completion arrive.
    void runWith(const std::function<bool()>& start, Meanwhile meanwhile) {
        // Clears old dialogs so that shownTexts in each case sees only the messages from this run.
        dialogs.shown.clear();
        // With the worker held, start() only queues the work. The cancel or the extra copy below
        // therefore lands before any of the work is done.
        background.hold = true;
        ASSERT_TRUE(start());
        EXPECT_TRUE(jobStatusWindow.shown);
        // Escape on the list is the cancel path used in this case.
        if (meanwhile == Meanwhile::CancelBeforeTheWork) app->escapeOnList();
        // The copy adds a row to the list, so the completion finds a list that differs from the
        // one the job started on.
        if (meanwhile == Meanwhile::ListChanged) copy(u"新复制");
        background.hold = false;
        // The held work runs now. As in the ListJobs tests, its completion then waits in the loop
        // until runPending.
        background.release();
        // This cancel falls after the work has finished but before its result is applied.
        if (meanwhile == Meanwhile::CancelAfterTheWork) app->listJobs().cancel();
        // Delivers the completion, which either applies the result or drops it. In every case the
        // job must end and its status window must close.
        loop.runPending();
        EXPECT_FALSE(app->listJobs().busy());
        EXPECT_FALSE(jobStatusWindow.shown);
    }
    // Names of the files the save or import left half done.
    std::vector<std::string> temporaries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().ends_with(kTemporarySuffix)) out.push_back(e.path().filename().string());
        return out;
    }
    static Texts databaseTexts(const fs::path& file) {
        Texts out;
        // Reads the saved database back and collects the text of each entry, in file order.
        for (const ArchivedEntry& e : readListDatabase(file, 1000).entries) out.push_back(*e.text);
        return out;
    }

    // applied says whether the command's result must land. toldChanged says whether
    // ListChangedMessage must be the only dialog shown.
    struct Case {
        const char* name;
        Meanwhile meanwhile;
        bool applied;
        bool toldChanged;
    };
    // Of these cases, only the changed list produces a message. Both cancels stay silent.
    const std::vector<Case> cases{
        {"to the end", Meanwhile::Nothing, true, false},
        {"cancelled before the work", Meanwhile::CancelBeforeTheWork, false, false},
        {"cancelled once the work was done", Meanwhile::CancelAfterTheWork, false, false},
        {"list changed meanwhile", Meanwhile::ListChanged, false, true},
    };
};

TEST_F(ListJobCommandsTest, SavingADatabaseReplacesTheFileOnlyWhenNotCancelledAndTheListStayed) {
    const fs::path target = file(u"keep.db");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first writes a one-row database synchronously, so a dropped save shows up as
        // the file still holding only that row.
        app->store().clearRows();
        addRow(u"旧");
        ASSERT_TRUE(database.save(target));
        app->store().clearRows();
        // More rows than one batch of the writer: a cancel stops it between batches.
        Texts list;
        for (int i = 0; i < 200; ++i) list.push_back(u"条目" + toU16(i));
        for (const auto& t : list) addRow(t, packageOf(t));
        runWith([&] { return database.saveInBackground(target); }, c.meanwhile);
        // Either all 200 texts reached the file, or the earlier one-row file is untouched.
        EXPECT_EQ(databaseTexts(target), c.applied ? list : Texts{u"旧"});
        EXPECT_EQ(temporaries(), std::vector<std::string>{});
        EXPECT_EQ(shownTexts(), c.toldChanged ? Texts{std::u16string(ListJobs::ListChangedMessage)} : Texts{});
    }
}

TEST_F(ListJobCommandsTest, ASheetImportedInTheBackgroundBecomesTheListOnlyWhenNotCancelledAndTheListStayed) {
    // Two lines of two cells each. When applied, every cell becomes its own row in reading order:
    // a1, b1, a2, b2.
    writeFileAtomically(file(u"sheet.csv"), "a1,b1\r\na2,b2\r\n");
    const fs::path importFile = app->paths().spreadsheetImportFile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        // Removing the import file before each case is what makes the fs::exists check below mean
        // something.
        fs::remove(importFile, ignored);
        app->store().clearRows();
        addRow(u"甲");
        addRow(u"乙");
        const Texts before = rowTexts();
        Texts edited;
        runWith([&] { return import.importInBackground(file(u"sheet.csv")); }, c.meanwhile);
        if (c.applied) {
            EXPECT_EQ(rowTexts(), (Texts{u"a1", u"b1", u"a2", u"b2"}));
            // A successful import also makes the import file the current file.
            EXPECT_EQ(app->files().currentFile, importFile);
        } else {
            EXPECT_EQ(rowTexts().front(), u"甲");
            // The extra row is the copy made by runWith in the changed-list case. Otherwise the
            // two starting rows remain.
            EXPECT_EQ(rowTexts().size(), c.toldChanged ? 3u : 2u);
            EXPECT_FALSE(fs::exists(importFile));
        }
        EXPECT_EQ(temporaries(), std::vector<std::string>{});
        EXPECT_EQ(shownTexts(), c.toldChanged ? Texts{std::u16string(ListJobs::ListChangedMessage)} : Texts{});
    }
}

TEST_F(ListJobCommandsTest, ADatabaseOpenedInTheBackgroundBecomesTheListOnlyWhenNotCancelledAndTheListStayed) {
    // Saved once, outside the loop, with two rows. Only the first row is given a package.
    const fs::path opened = file(u"opened.db");
    addRow(u"库一", packageOf(u"库一"));
    addRow(u"库二");
    ASSERT_TRUE(database.save(opened));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app->store().clearRows();
        addRow(u"甲");
        // A distinct current file, so the test can see that a dropped open leaves it unchanged.
        app->files().currentFile = file(u"before.txt");
        // Queues the answer that the file dialog inside openWithDialog will return.
        dialogs.fileAnswers.push_back(FileDialogResult{opened, FileCommands::DatabaseOpenFilter});
        runWith(
            [&] {
                fileCommands.openWithDialog(FileCommands::DatabaseOpenFilter);
                // openWithDialog returns nothing here, so a busy job list is taken as proof that
                // the open started.
                return app->listJobs().busy();
            },
            c.meanwhile);
        if (c.applied) {
            EXPECT_EQ(rowTexts(), (Texts{u"库一", u"库二"}));
            // The package of the first saved row comes back on that same row after the open.
            EXPECT_EQ(rowPackages(), (std::vector<bool>{true, false}));
            EXPECT_EQ(app->files().currentFile, opened);
        } else {
            EXPECT_EQ(rowTexts().front(), u"甲");
            EXPECT_EQ(app->files().currentFile, file(u"before.txt"));
        }
        EXPECT_EQ(shownTexts(), c.toldChanged ? Texts{std::u16string(ListJobs::ListChangedMessage)} : Texts{});
    }
}

TEST_F(ListJobCommandsTest, ASheetThatCannotBeReadIsToldWhenTheWorkIsDone) {
    writeFileAtomically(file(u"broken.xlsx"), std::string("PK\x03\x04", 4) + "not a zip");
    addRow(u"甲");
    // The read fails inside the worker. The message comes with the completion as the only dialog,
    // the list keeps its one row, and no temporary file remains.
    runWith([&] { return import.importInBackground(file(u"broken.xlsx")); }, Meanwhile::Nothing);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, SpreadsheetImport::NotSpreadsheetMessage);
    EXPECT_EQ(rowTexts(), Texts{u"甲"});
    EXPECT_EQ(temporaries(), std::vector<std::string>{});
}

}  // namespace
}  // namespace tessarin
