// TGLContext: one window's OpenGL rendering context, its viewport and perspective
// projection, buffer swaps, and repaint requests that never pile up between two swaps.
#pragma once
#include <memory>

#include "GLContexts/GLContextListener.h"
#include "GLContexts/GLSurface.h"

class TGLContext {
 public:
  // Takes no handle; the new object becomes GLContext and refers to SharedListeners,
  // creating that list when there is none.
  TGLContext(double nearPlane, double farPlane, double fieldOfView);
  // Releases the rendering context, then raises std::runtime_error when listeners are
  // still registered.
  virtual ~TGLContext() noexcept(false);
  TGLContext(const TGLContext&) = delete;
  TGLContext& operator=(const TGLContext&) = delete;

  // Drops any earlier context, makes window's context current (raising when it cannot),
  // clears it, takes the size and tells the listeners. The context stays current until
  // DestroyContext.
  void CreateContext(TGLSurface* window, int width, int height);
  // Stores the client size and sets the viewport; without a rendering context nothing.
  void Resize(int width, int height);
  // Perspective projection from the stored size; leaves the modelview matrix current and
  // identity. Does nothing without a rendering context or with a height of 0.
  void SetupProjection();
  // Tells the listeners, then releases the rendering context and the window.
  void DestroyContext();
  // Asks for one repaint unless one is already pending; true when a rendering context exists.
  bool Invalidate();
  // Shows the frame and marks the window up to date.
  void SwapBuffers();

  std::shared_ptr<TGLContextListeners> Listeners;
  TGLSurface* Window = nullptr;  // the window whose context this is
  TGLSurface* DC = nullptr;      // the window while it is held, else none
  bool RC = false;               // whether the rendering context exists
  int Width = 0;
  int Height = 0;
  float ClearColor[4] = {0, 0, 0, 0};
  float ClearDepth = 1.0f;
  bool Valid = false;  // the window's image is up to date
  double NearPlane;
  double FarPlane;
  double FieldOfView;  // full vertical angle in degrees

 private:
  void NotifyListeners(void (TGLContextListener::*event)());
};

// The list every TGLContext refers to. Shared ownership keeps it alive for a context that
// still refers to it after another context has let it go.
extern std::shared_ptr<TGLContextListeners> SharedListeners;
// The most recently constructed context that still exists, else none.
extern TGLContext* GLContext;
