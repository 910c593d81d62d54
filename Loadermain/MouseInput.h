// Mouse event arguments of the main window's handlers.
#pragma once

enum class TMouseButton { Left, Right, Middle };

// Which mouse buttons and modifier keys are held during an event.
struct TShiftState {
  bool Left = false;
  bool Right = false;
  bool Middle = false;
  bool Shift = false;
};
