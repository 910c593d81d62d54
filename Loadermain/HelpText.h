// Every key and mouse action of the viewer, as its help overlay and --help list them.
#pragma once

inline constexpr const char* HelpLines[] = {
    "left drag        turn about the screen's axes",
    "right drag       roll (left, right); nearer, farther (down, up)",
    "mouse wheel      nearer, farther",
    "Enter, Home      back to the fitted view",
    "space            play or pause the sequence",
    "Left, Right      one frame back, one frame on",
    "Tab, Shift+Tab   next, previous object, figure, sequence or scene",
    "n, p             next, previous file of the command line",
    "h, F1            show or hide this help",
    "Escape, q        quit",
    "Drop an .an8 file on the window to open it.",
};
