// The headless OpenGL context every OpenGL test draws in (GLContexts/HeadlessContext.h).
#pragma once
#include "GLContexts/HeadlessContext.h"

using THeadlessGL = THeadlessContext;

// Skips the current test when no headless context can be had.
#define REQUIRE_GL(gl)                                              \
  do {                                                              \
    if (!(gl).Ok()) GTEST_SKIP() << "no headless OpenGL: " << (gl).Error(); \
  } while (0)
