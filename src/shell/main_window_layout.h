#pragma once
// Where the parts of the main window go: the tool row with the password check box, the template
// picture and the search box at its right end; the history list; the edit box with its two buttons;
// the progress bar at the bottom. In the normal shape and in the form-fill panel's (a narrow panel
// whose list keeps its height and whose delete column stands left of the list). Plain arithmetic
// in the pixels of the monitor the window is on.
#include "platform/types.h"

namespace tessarin {

struct MainLayoutInput {
    int width = 0;   // the client area
    int height = 0;
    int dpi = 96;
    int rowHeight = 0;          // the tool row's, on this monitor
    bool formFill = false;      // the form-fill panel's shape
    int formListHeight = 0;     // the panel's list keeps this height
    int fillColumnWidth = 0;    // the panel's delete column, on this monitor
    int searchBoxWidth = 260;   // the search box's width at 96 dots per inch
};

struct MainLayout {
    Rect passwordBox;
    Rect templatePicture;
    Rect search;
    Rect fillColumn;  // empty outside the form-fill panel
    Rect list;
    Rect memo;
    Rect addButton;
    Rect clearButton;
    Rect progress;
};

// The left end of the tool buttons and the right end they may reach: the search box, the password
// check box and the template picture keep their room at the right end of the row (in the narrow
// panel the buttons take the search box's room, and the search box is cut at the window's edge).
int mainToolsLeft(const MainLayoutInput& in);
int mainToolsLimit(const MainLayoutInput& in);
// The rest of the window, once the tool buttons ended at `toolsEnd`.
MainLayout mainWindowLayout(const MainLayoutInput& in, int toolsEnd);

}  // namespace tessarin
