// Key event arguments of the main window's handlers. Keys that type a character (letters,
// space) arrive as characters through FormKeyPress, so they follow the keyboard's layout;
// the others arrive as TKey through FormKeyDown.
#pragma once

enum class TKey { Escape, F1, Left, Right, Tab, Enter, Home };
