// What the main window's handlers need from the window they belong to. The GLFW window
// provides it in the program; tests provide their own.
#pragma once
#include <string>

#include "GLContexts/GLSurface.h"

class TFormWindow {
 public:
  virtual ~TFormWindow() = default;

  // The drawable the window's OpenGL context renders into.
  virtual TGLSurface* Handle() = 0;
  // Size of the client area in pixels.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  // From now on files dropped on the window reach WMDropFiles.
  virtual void DragAcceptFiles() = 0;
  // The window's title.
  virtual void SetCaption(const std::string& caption) = 0;
  // Asks the event loop to end; the window closes when it does.
  virtual void Close() = 0;
  // Seconds on a clock that only goes forward; playback paces itself by it.
  virtual double Now() const = 0;
};
