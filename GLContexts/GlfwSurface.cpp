#include "GLContexts/GlfwSurface.h"

#include <GLFW/glfw3.h>

#include <stdexcept>

void TGlfwSurface::RequestPixelFormat() {
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
  glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
  glfwWindowHint(GLFW_RED_BITS, 8);
  glfwWindowHint(GLFW_GREEN_BITS, 8);
  glfwWindowHint(GLFW_BLUE_BITS, 8);
  glfwWindowHint(GLFW_ALPHA_BITS, 8);
  // 24 depth and 8 stencil bits are what X servers offer; GLFW takes the closest format.
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_STENCIL_BITS, 8);
}

void TGlfwSurface::MakeCurrent() {
  glfwGetError(nullptr);  // forget errors of earlier calls
  glfwMakeContextCurrent(Window);
  const char* why = nullptr;
  if (glfwGetError(&why) != GLFW_NO_ERROR)
    throw std::runtime_error(why ? why : "cannot make the OpenGL context current");
}

void TGlfwSurface::ReleaseCurrent() { glfwMakeContextCurrent(nullptr); }

void TGlfwSurface::SwapBuffers() { glfwSwapBuffers(Window); }

void TGlfwSurface::RequestRepaint() { glfwPostEmptyEvent(); }
