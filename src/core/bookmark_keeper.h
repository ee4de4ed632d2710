#pragma once

namespace tessarin {

// What replacing the list and switching its views ask of the bookmarks, which belong to the list
// tools: the bookmarks point into the list that is being replaced.
class BookmarkKeeper {
public:
    BookmarkKeeper() = default;
    BookmarkKeeper(const BookmarkKeeper&) = delete;
    BookmarkKeeper& operator=(const BookmarkKeeper&) = delete;
    virtual ~BookmarkKeeper() = default;
    // A list is opened over the history: the bookmarks are set aside.
    virtual void setAside() = 0;
    // The history view is shown again: the set-aside bookmarks come back.
    virtual void restoreSetAside() = 0;
    // The archive they point into is replaced: the bookmarks and the set-aside ones go.
    virtual void discardAll() = 0;
};

}  // namespace tessarin
