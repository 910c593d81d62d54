// Degenerate scene values must give infinities and NaNs, never a trap: clear any pending
// flags and mask every floating-point exception when the library is loaded. Nothing calls
// it, so it has no header; a program linking the static library may leave this file out,
// which is why the viewer does the same itself (GLContexts/FloatingPoint.h).
#include <cfenv>

namespace {
__attribute__((constructor)) void MaskFloatingPointExceptions() {
  std::feclearexcept(FE_ALL_EXCEPT);
  fedisableexcept(FE_ALL_EXCEPT);
}
}  // namespace
