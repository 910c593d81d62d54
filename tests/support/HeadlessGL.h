// A headless OpenGL compatibility context (EGL, Mesa's surfaceless platform, a pbuffer)
// for tests that draw and read pixels back. Every OpenGL test uses this one helper.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class THeadlessGL {
 public:
  // Creates a width x height RGBA pbuffer with a 24-bit depth buffer and makes the
  // context current. Ok() tells whether that worked; Error() says why not.
  THeadlessGL(int width, int height);
  ~THeadlessGL();
  THeadlessGL(const THeadlessGL&) = delete;
  THeadlessGL& operator=(const THeadlessGL&) = delete;

  bool Ok() const { return Current; }
  const std::string& Error() const { return Why; }
  int Width() const { return W; }
  int Height() const { return H; }

  // The colour buffer as RGBA bytes, bottom row first (as glReadPixels gives it).
  std::vector<uint8_t> ReadPixels() const;
  // The RGBA bytes of the pixel at (x, y), y counted from the bottom.
  uint32_t Pixel(int x, int y) const;

 private:
  int W, H;
  void* Display = nullptr;
  void* Context = nullptr;
  void* Surface = nullptr;
  bool Current = false;
  std::string Why;
};

// Skips the current test when no headless context can be had.
#define REQUIRE_GL(gl)                                              \
  do {                                                              \
    if (!(gl).Ok()) GTEST_SKIP() << "no headless OpenGL: " << (gl).Error(); \
  } while (0)
