// What the main window's handlers need from the window they belong to. The GLFW window
// provides it in the program; tests provide their own.
#pragma once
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
};
