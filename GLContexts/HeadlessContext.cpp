/*
 * Provides a windowless OpenGL context. One process-wide surfaceless EGL display and config are
 * set up on first use, and each object adds its own pbuffer and a new context, made current in the
 * constructor. Each setup step that fails records a reason in Why and stops, leaving Current
 * false, so Ok and MakeCurrent report the failure. ReadPixels and Pixel read from whichever
 * context is current, after glFinish.
 */
#include "GLContexts/HeadlessContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <stdexcept>

namespace {
// One display for the whole process, made once and never torn down: the driver keeps
// caches for the life of a display, and terminating it would only leave those to the leak
// checker. Each context gets its own pbuffer and a fresh state.
struct TSharedEGL {
  EGLDisplay Display = EGL_NO_DISPLAY;
  EGLConfig Config = nullptr;
  std::string Why;

  TSharedEGL() {
    // The platform-display call is an extension, so it is looked up at run time; without it the
    // surfaceless platform cannot be asked for.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
      Why = "eglGetPlatformDisplayEXT missing";
      return;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
      Why = "no surfaceless EGL display";
      return;
    }
    // Asks for pbuffer-capable RGBA8 with a 24-bit depth buffer and desktop OpenGL; only the first
    // match is kept.
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                 EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
                                 EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLint found = 0;
    if (!eglChooseConfig(display, attributes, &Config, 1, &found) || found < 1) {
      Why = "no matching EGL config";
      return;
    }
    if (!eglBindAPI(EGL_OPENGL_API)) {
      Why = "no desktop OpenGL API";
      return;
    }
    // Display is set only after every step succeeded, so EGL_NO_DISPLAY alone tells callers that
    // setup failed, and Why says at which step.
    Display = display;
  }
};

TSharedEGL& SharedEGL() {
  // As a function-local static, it is built once, on the first call, even when several threads
  // call at the same time.
  static TSharedEGL* egl = new TSharedEGL;  // deliberately never destroyed, see above
  return *egl;
}
}  // namespace

THeadlessContext::THeadlessContext(int width, int height) : W(width), H(height) {
  TSharedEGL& egl = SharedEGL();
  // Each object copies the shared reason, so Error reports it without reaching into the shared
  // state.
  if (egl.Display == EGL_NO_DISPLAY) {
    Why = egl.Why;
    return;
  }
  Display = egl.Display;
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  Surface = eglCreatePbufferSurface(egl.Display, egl.Config, surfaceAttributes);
  if (Surface == EGL_NO_SURFACE) {
    Why = "no pbuffer surface of " + std::to_string(width) + " x " + std::to_string(height);
    return;
  }
  // A new context each time, so no state leaks from one user into the next.
  Context = eglCreateContext(egl.Display, egl.Config, EGL_NO_CONTEXT, nullptr);
  if (Context == EGL_NO_CONTEXT) {
    Why = "no OpenGL context";
    return;
  }
  if (!eglMakeCurrent(egl.Display, Surface, Surface, Context)) {
    Why = "cannot make the context current";
    return;
  }
  Current = true;
  // The viewport starts as the whole pbuffer, so drawing before any resize covers all of it.
  glViewport(0, 0, width, height);
}

THeadlessContext::~THeadlessContext() {
  // Without the shared display nothing was created; null Context or Surface marks a step that
  // failed, and the shared display itself is never terminated.
  if (!Display) return;
  eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (Context) eglDestroyContext(Display, Context);
  if (Surface) eglDestroySurface(Display, Surface);
}

void THeadlessContext::MakeCurrent() {
  // A failed rebind also raises, with the constructor's reason when one was recorded.
  if (!Current || !eglMakeCurrent(Display, Surface, Surface, Context))
    throw std::runtime_error(Why.empty() ? "cannot make the headless context current" : Why);
}

void THeadlessContext::ReleaseCurrent() {
  if (Display) eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

std::vector<uint8_t> THeadlessContext::ReadPixels() const {
  // Four bytes per pixel: a 640 x 480 pbuffer gives 1,228,800 bytes.
  std::vector<uint8_t> pixels(static_cast<size_t>(W) * static_cast<size_t>(H) * 4);
  // Waits until all queued drawing has landed before reading.
  glFinish();
  // Rows are read without padding, as the size above assumes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

uint32_t THeadlessContext::Pixel(int x, int y) const {
  uint8_t p[4] = {};
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  // Packs R into the highest byte and A into the lowest: opaque red reads 0xFF0000FF.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
