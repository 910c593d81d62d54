// A GLFW window's OpenGL context as a TGLSurface.
#pragma once
#include "GLContexts/GLSurface.h"

struct GLFWwindow;

class TGlfwSurface final : public TGLSurface {
 public:
  explicit TGlfwSurface(GLFWwindow* window) : Window(window) {}

  // Sets the window hints for the context TGLContext draws with: double-buffered RGBA
  // with a depth buffer. Call before glfwCreateWindow.
  static void RequestPixelFormat();

  void MakeCurrent() override;
  void ReleaseCurrent() override;
  void SwapBuffers() override;
  void RequestRepaint() override;

 private:
  GLFWwindow* Window;
};
