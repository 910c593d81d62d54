// The main window on GLFW: creates the window as the form is designed (outer size 870 x
// 640 at 192, 107, with its caption), turns GLFW's callbacks (mouse, wheel, keys,
// characters, drops, size) into TForm1's handlers and runs the event loop. Needs glfwInit
// first.
#pragma once
#include <string>
#include <vector>

#include "GLContexts/GlfwSurface.h"
#include "Loadermain/FormWindow.h"

class TForm1;

class TGlfwWindow final : public TFormWindow {
 public:
  // A hidden window with the OpenGL context TGLContext needs; raises std::runtime_error
  // when GLFW cannot make one.
  TGlfwWindow();
  ~TGlfwWindow() override;
  TGlfwWindow(const TGlfwWindow&) = delete;
  TGlfwWindow& operator=(const TGlfwWindow&) = delete;

  // From now on the window's events reach form.
  void Attach(TForm1& form);
  // Shows the window; its first resize and paint follow.
  void Show();
  // Hands the names of the command line to the form, when the window accepts drops.
  void Open(const std::vector<std::string>& names);
  // Waits for events until the window is closed (or the form closes it), painting whenever
  // the image is not up to date and waking at the frame rate while a sequence plays.
  void Run();

  TGLSurface* Handle() override { return &Surface; }
  int ClientWidth() const override;
  int ClientHeight() const override;
  void DragAcceptFiles() override { AcceptsDrops = true; }
  void SetCaption(const std::string& caption) override;
  void Close() override;
  double Now() const override;

 private:
  static TGlfwWindow& Of(GLFWwindow* window);
  static void OnFramebufferSize(GLFWwindow* window, int width, int height);
  static void OnRefresh(GLFWwindow* window);
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursorPos(GLFWwindow* window, double x, double y);
  static void OnDrop(GLFWwindow* window, int count, const char** paths);
  static void OnScroll(GLFWwindow* window, double dx, double dy);
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnChar(GLFWwindow* window, unsigned int codepoint);

  GLFWwindow* Window;
  TGlfwSurface Surface;
  TForm1* Form = nullptr;
  bool AcceptsDrops = false;
};
