#pragma once
// The list and its loader over fakes, for the harnesses that open files into the list: one store
// for the whole run (it reserves room for a full list, which costs more than a run), emptied but
// for one row before each input.
#include <string>
#include <vector>

#include "core/history_store.h"
#include "core/list_loader.h"
#include "fakes/fake_event_loop.h"
#include "fakes/fake_listeners.h"
#include "fakes/fake_ui.h"
#include "fakes/iconv_codepage.h"

namespace fuzzing {

inline std::vector<std::u16string> rowTexts(const tessarin::HistoryStore& store) {
    std::vector<std::u16string> out;
    for (const auto& row : store.rows()) out.push_back(row.str());
    return out;
}

struct ListOnFakes {
    static tessarin::HistoryStore& store() {
        static tessarin::HistoryStore s;
        return s;
    }
    static const tessarin::fakes::IconvCodepage& gbk() {
        static const tessarin::fakes::IconvCodepage codepage;
        return codepage;
    }

    // The list each input starts from (members are made before a constructor's body runs, so the
    // store is emptied here, where the list's first member is made).
    const std::vector<std::u16string> before = [] {
        store().clearRows();
        store().addRow(tessarin::makeText(u"before"));
        return rowTexts(store());
    }();
    tessarin::FileState files;
    tessarin::fakes::FakeMainView view;
    tessarin::fakes::FakeDialogs dialogs;
    tessarin::fakes::FakeEventLoop loop;
    tessarin::fakes::RecordingBookmarkKeeper bookmarks;
    tessarin::ListLoader loader{{store(), files, view, dialogs, loop, gbk(), bookmarks}};
};

}  // namespace fuzzing
