/*
 * Clears pending floating-point flags and masks every floating-point exception.
 */
#include "GLContexts/FloatingPoint.h"

#include <cfenv>

void SetupFloatingPoint() {
  std::feclearexcept(FE_ALL_EXCEPT);
  fedisableexcept(FE_ALL_EXCEPT);
}
