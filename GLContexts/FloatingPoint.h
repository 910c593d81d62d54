// The viewer's start-up floating-point setting.
#pragma once

// Clears pending flags and masks every floating-point exception on the calling thread, so
// divisions by zero and overflows give infinities and NaNs instead of traps. Call once,
// before any window exists.
void SetupFloatingPoint();
