#pragma once
// The single-entry viewer's window as a fake: a text box with a selection, and a hexadecimal
// view whose selection the test sets.
#include <string>

#include "language/entry_viewer.h"

namespace tessarin::fakes {

class FakeViewerWindow final : public ViewerWindow {
public:
    void show() override {
        shown = true;
        ++shows;
    }
    void setText(const std::u16string& text) override {
        box = text;
        selected = {};
    }
    std::u16string text() override { return box; }
    TextRange selection() override { return selected; }
    void replaceRange(TextRange range, const std::u16string& text) override {
        box.replace(range.start, range.end - range.start, text);
        selected = {range.start, range.start + text.size()};
    }
    void showHexView(bool shown) override { hexShown = shown; }
    ByteRange hexSelection() override { return hexSelected; }

    // The user selects part of the box (from, length) in UTF-16 units.
    void select(std::size_t from, std::size_t length) { selected = {from, from + length}; }

    std::u16string box;
    TextRange selected;
    ByteRange hexSelected;
    bool shown = false;
    bool hexShown = false;
    int shows = 0;
};

}  // namespace tessarin::fakes
