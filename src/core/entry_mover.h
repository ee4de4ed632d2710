#pragma once

namespace tessarin {

// The list's one move routine, for features outside the list tools that put an entry in place
// (the archive, the favourites file and the bookmarks follow the move).
class EntryMover {
public:
    EntryMover() = default;
    EntryMover(const EntryMover&) = delete;
    EntryMover& operator=(const EntryMover&) = delete;
    virtual ~EntryMover() = default;
    // Takes the entry at `source` out and puts it before the entry that stood at `d` (the end when
    // d equals the count). False when the arguments are out of range.
    virtual bool moveEntry(int source, int d) = 0;
};

}  // namespace tessarin
