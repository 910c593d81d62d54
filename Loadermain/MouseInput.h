// Mouse event arguments of the main window's handlers.
#pragma once

enum class TMouseButton { Left, Right, Middle };

// Which mouse buttons are held during an event; keys play no part in the viewer.
struct TShiftState {
  bool Left = false;
  bool Right = false;
  bool Middle = false;
};
