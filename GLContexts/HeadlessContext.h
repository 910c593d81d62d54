// An OpenGL compatibility context without a window system: EGL on Mesa's surfaceless
// platform drawing into a pbuffer of a fixed size. `morvel render` draws in it, and so does
// every OpenGL test; it needs no X display.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "GLContexts/GLSurface.h"

class THeadlessContext final : public TGLSurface {
 public:
  // Creates a width x height RGBA pbuffer with a 24-bit depth buffer and a new context,
  // and makes the context current. Ok() tells whether that worked; Error() says why not.
  THeadlessContext(int width, int height);
  // Leaves no context current and destroys the context and the pbuffer.
  ~THeadlessContext() override;
  THeadlessContext(const THeadlessContext&) = delete;
  THeadlessContext& operator=(const THeadlessContext&) = delete;

  bool Ok() const { return Current; }
  const std::string& Error() const { return Why; }
  int Width() const { return W; }
  int Height() const { return H; }

  // The colour buffer as RGBA bytes, bottom row first (as glReadPixels gives it).
  std::vector<uint8_t> ReadPixels() const;
  // The RGBA bytes of the pixel at (x, y), y counted from the bottom.
  uint32_t Pixel(int x, int y) const;

  // As a TGLContext's window: a pbuffer has nothing to show and no event loop to wake.
  // MakeCurrent raises when the context could not be made.
  void MakeCurrent() override;
  void ReleaseCurrent() override;
  void SwapBuffers() override {}
  void RequestRepaint() override {}

 private:
  int W, H;
  void* Display = nullptr;
  void* Context = nullptr;
  void* Surface = nullptr;
  bool Current = false;
  std::string Why;
};
