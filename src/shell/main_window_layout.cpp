#include "shell/main_window_layout.h"

#include <algorithm>

#include "shell/window_sizing.h"

namespace tessarin {

namespace {

// Measures at 96 dots per inch.
constexpr int MemoHeight = 72;
constexpr int ProgressHeight = 14;
constexpr int PasswordBoxWidth = 120;
constexpr int PictureWidth = 24;
constexpr int MinimumSearchWidth = 160;
constexpr int NarrowestSearchWidth = 80;
// The edit box of the form-fill panel is never lower than this.
constexpr int MinimumMemoHeight = 24;

Rect box(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

}  // namespace

int mainToolsLeft(const MainLayoutInput& in) { return scaledForDpi(4, in.dpi); }

int mainToolsLimit(const MainLayoutInput& in) {
    const auto px = [&](int pixels) { return scaledForDpi(pixels, in.dpi); };
    const int rightPart = in.formFill ? px(PasswordBoxWidth + 8)
                                      : px(PasswordBoxWidth + 4 + PictureWidth + 8 + MinimumSearchWidth + 4);
    return std::max(in.width - rightPart, px(4));
}

MainLayout mainWindowLayout(const MainLayoutInput& in, int toolsEnd) {
    const auto px = [&](int pixels) { return scaledForDpi(pixels, in.dpi); };
    const int width = in.width, rowHeight = in.rowHeight;
    MainLayout at;
    // After the tools: the password check box, the template picture; the search box takes the rest
    // of the row on the right.
    const int passwordLeft = toolsEnd + px(4);
    at.passwordBox = box(passwordLeft, px(3), px(PasswordBoxWidth), rowHeight - px(6));
    const int pictureLeft = passwordLeft + px(PasswordBoxWidth + 4);
    at.templatePicture = box(pictureLeft, px(3), px(PictureWidth), rowHeight - px(6));
    const int searchLeft = std::max(pictureLeft + px(PictureWidth + 8), width - px(in.searchBoxWidth + 4));
    at.search = box(searchLeft, px(4), std::max(width - searchLeft - px(4), px(NarrowestSearchWidth)), rowHeight - px(6));

    const int progressTop = in.height - px(ProgressHeight);
    int memoTop = progressTop - px(MemoHeight);
    // The panel keeps its list height; the edit box takes what is left below it.
    if (in.formFill)
        memoTop = std::max(rowHeight, std::min(rowHeight + in.formListHeight, progressTop - px(MinimumMemoHeight)));
    const int listLeft = in.formFill ? in.fillColumnWidth : 0;
    if (in.formFill) at.fillColumn = {0, rowHeight, in.fillColumnWidth, memoTop};
    at.list = {listLeft, rowHeight, width, memoTop};
    const int buttonWidth = px(58), side = px(64);
    at.memo = {0, memoTop, width - side, progressTop};
    at.addButton = box(width - px(62), memoTop + px(4), buttonWidth, px(28));
    at.clearButton = box(width - px(62), memoTop + px(38), buttonWidth, px(28));
    at.progress = box(0, progressTop, width, px(ProgressHeight));
    return at;
}

}  // namespace tessarin
