#pragma once

namespace tessarin {

// What the list operations ask of the favourites (the fixed entries), which belong to the paste
// automation: the list edits of the fixed view write the favourites file, whose menu follows it.
class FixedEntryFile {
public:
    FixedEntryFile() = default;
    FixedEntryFile(const FixedEntryFile&) = delete;
    FixedEntryFile& operator=(const FixedEntryFile&) = delete;
    virtual ~FixedEntryFile() = default;
    // The file was rewritten from the fixed view: read it again for its menu and shortcuts.
    virtual void reload() = 0;
    // "添加到固定条目（收藏夹）": the selected history entry is added to the favourites.
    virtual void addSelectedEntry() = 0;
};

}  // namespace tessarin
