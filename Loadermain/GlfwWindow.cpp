#include "Loadermain/GlfwWindow.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "GLContexts/GLContext.h"
#include "Loadermain/MainForm.h"

namespace {
const char* const Caption = "morvel - Drag & Drop an an8 file on this Window !";
constexpr int OuterLeft = 192;
constexpr int OuterTop = 107;
constexpr int OuterWidth = 870;
constexpr int OuterHeight = 640;

GLFWwindow* CreateHiddenWindow() {
  TGlfwSurface::RequestPixelFormat();
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(OuterWidth, OuterHeight, Caption, nullptr, nullptr);
  if (!window) {
    const char* why = nullptr;
    glfwGetError(&why);
    throw std::runtime_error(std::string("cannot create the window: ") + (why ? why : "unknown reason"));
  }
  // GLFW sizes and places the client area; the design gives the outer frame.
  int left = 0, top = 0, right = 0, bottom = 0;
  glfwGetWindowFrameSize(window, &left, &top, &right, &bottom);
  glfwSetWindowSize(window, std::max(1, OuterWidth - left - right), std::max(1, OuterHeight - top - bottom));
  glfwSetWindowPos(window, OuterLeft + left, OuterTop + top);
  return window;
}

// GLFW's cursor positions are doubles, possibly far outside the window while dragging.
int ToPixel(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::floor(v), -1e6, 1e6));
}

TShiftState ShiftOf(GLFWwindow* window) {
  TShiftState shift;
  shift.Left = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
  shift.Right = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_RIGHT) == GLFW_PRESS;
  shift.Middle = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_MIDDLE) == GLFW_PRESS;
  return shift;
}
}  // namespace

TGlfwWindow::TGlfwWindow() : Window(CreateHiddenWindow()), Surface(Window) {
  glfwSetWindowUserPointer(Window, this);
}

TGlfwWindow::~TGlfwWindow() { glfwDestroyWindow(Window); }

int TGlfwWindow::ClientWidth() const {
  int width = 0, height = 0;
  glfwGetFramebufferSize(Window, &width, &height);
  return width;
}

int TGlfwWindow::ClientHeight() const {
  int width = 0, height = 0;
  glfwGetFramebufferSize(Window, &width, &height);
  return height;
}

void TGlfwWindow::Attach(TForm1& form) {
  Form = &form;
  glfwSetFramebufferSizeCallback(Window, OnFramebufferSize);
  glfwSetWindowRefreshCallback(Window, OnRefresh);
  glfwSetMouseButtonCallback(Window, OnMouseButton);
  glfwSetCursorPosCallback(Window, OnCursorPos);
  glfwSetDropCallback(Window, OnDrop);
}

void TGlfwWindow::Show() {
  glfwShowWindow(Window);
  if (Form) Form->FormResize();
}

void TGlfwWindow::Open(const std::vector<std::string>& names) {
  if (Form && AcceptsDrops) Form->WMDropFiles(names);
}

void TGlfwWindow::Run() {
  while (!glfwWindowShouldClose(Window)) {
    glfwWaitEvents();
    if (Form && GLContext && GLContext->RC && !GLContext->Valid) Form->FormPaint();
  }
}

TGlfwWindow& TGlfwWindow::Of(GLFWwindow* window) {
  return *static_cast<TGlfwWindow*>(glfwGetWindowUserPointer(window));
}

void TGlfwWindow::OnFramebufferSize(GLFWwindow* window, int, int) { Of(window).Form->FormResize(); }

// The window system lost the image (exposed, restored): the next loop turn repaints.
void TGlfwWindow::OnRefresh(GLFWwindow*) {
  if (GLContext) GLContext->Invalidate();
}

void TGlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int) {
  TMouseButton which;
  switch (button) {
    case GLFW_MOUSE_BUTTON_LEFT: which = TMouseButton::Left; break;
    case GLFW_MOUSE_BUTTON_RIGHT: which = TMouseButton::Right; break;
    case GLFW_MOUSE_BUTTON_MIDDLE: which = TMouseButton::Middle; break;
    default: return;
  }
  double x = 0, y = 0;
  glfwGetCursorPos(window, &x, &y);
  TForm1& form = *Of(window).Form;
  if (action == GLFW_PRESS)
    form.FormMouseDown(which, ShiftOf(window), ToPixel(x), ToPixel(y));
  else if (action == GLFW_RELEASE)
    form.FormMouseUp(which, ShiftOf(window), ToPixel(x), ToPixel(y));
}

void TGlfwWindow::OnCursorPos(GLFWwindow* window, double x, double y) {
  Of(window).Form->FormMouseMove(ShiftOf(window), ToPixel(x), ToPixel(y));
}

void TGlfwWindow::OnDrop(GLFWwindow* window, int count, const char** paths) {
  TGlfwWindow& self = Of(window);
  if (!self.AcceptsDrops || count <= 0) return;
  self.Form->WMDropFiles(std::vector<std::string>(paths, paths + count));
}
