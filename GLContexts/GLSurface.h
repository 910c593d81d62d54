// The window side of an OpenGL context: what TGLContext needs from the window it draws
// into. The viewer's GLFW window provides it; tests provide one that counts the calls.
#pragma once

class TGLSurface {
 public:
  virtual ~TGLSurface() = default;

  // Makes the window's OpenGL context current on the calling thread; raises
  // std::runtime_error with the window system's reason when it cannot.
  virtual void MakeCurrent() = 0;
  // Leaves no OpenGL context current on the calling thread.
  virtual void ReleaseCurrent() = 0;
  // Shows the back buffer.
  virtual void SwapBuffers() = 0;
  // Wakes the event loop once so that it repaints the window.
  virtual void RequestRepaint() = 0;
};
