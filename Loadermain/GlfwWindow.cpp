/*
 * Creates a hidden GLFW window whose outer frame matches the design, keeps this object in the
 * window's user pointer so the static callbacks can find it, and forwards each event to the
 * attached TForm1 after converting cursor positions, buttons and keys. Run is the event loop: it
 * waits for events, or for the frame interval while playing, lets the form advance playback, and
 * repaints only when the shared GLContext is marked invalid, so handlers just invalidate rather
 * than paint.
 */
#include "Loadermain/GlfwWindow.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "GLContexts/GLContext.h"
#include "Loadermain/MainForm.h"

namespace {
constexpr int OuterLeft = 192;
constexpr int OuterTop = 107;
constexpr int OuterWidth = 870;
constexpr int OuterHeight = 640;

GLFWwindow* CreateHiddenWindow() {
  // Hints apply at glfwCreateWindow, so the pixel format and invisibility must be requested before
  // it.
  TGlfwSurface::RequestPixelFormat();
  glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
  GLFWwindow* window = glfwCreateWindow(OuterWidth, OuterHeight, TForm1::EmptyCaption, nullptr, nullptr);
  if (!window) {
    const char* why = nullptr;
    glfwGetError(&why);
    throw std::runtime_error(std::string("cannot create the window: ") + (why ? why : "unknown reason"));
  }
  // GLFW sizes and places the client area; the design gives the outer frame.
  int left = 0, top = 0, right = 0, bottom = 0;
  // Frame sizes are known only once the window exists; with frames of 8 at the sides and bottom
  // and 31 at the top, the client area becomes 854 x 601 at 200, 138.
  glfwGetWindowFrameSize(window, &left, &top, &right, &bottom);
  glfwSetWindowSize(window, std::max(1, OuterWidth - left - right), std::max(1, OuterHeight - top - bottom));
  glfwSetWindowPos(window, OuterLeft + left, OuterTop + top);
  return window;
}

// GLFW's cursor positions are doubles, possibly far outside the window while dragging.
int ToPixel(double v) {
  if (std::isnan(v)) return 0;
  // Flooring gives -1 for -0.5, and clamping keeps the int conversion from overflowing.
  return static_cast<int>(std::clamp(std::floor(v), -1e6, 1e6));
}

TShiftState ShiftOf(GLFWwindow* window) {
  TShiftState shift;
  shift.Shift = glfwGetKey(window, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS || glfwGetKey(window, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS;
  // The buttons held now decide in FormMouseMove whether a move turns, rolls or zooms.
  shift.Left = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
  shift.Right = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_RIGHT) == GLFW_PRESS;
  shift.Middle = glfwGetMouseButton(window, GLFW_MOUSE_BUTTON_MIDDLE) == GLFW_PRESS;
  return shift;
}

// The keys that type no character; the others arrive through the character callback.
bool KeyOf(int glfwKey, TKey& key) {
  switch (glfwKey) {
    case GLFW_KEY_ESCAPE: key = TKey::Escape; return true;
    case GLFW_KEY_F1: key = TKey::F1; return true;
    case GLFW_KEY_LEFT: key = TKey::Left; return true;
    case GLFW_KEY_RIGHT: key = TKey::Right; return true;
    case GLFW_KEY_TAB: key = TKey::Tab; return true;
    case GLFW_KEY_ENTER:
    case GLFW_KEY_KP_ENTER: key = TKey::Enter; return true;
    case GLFW_KEY_HOME: key = TKey::Home; return true;
    default: return false;
  }
}
}  // namespace

// Window is declared before Surface, so it exists when Surface is built from it.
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
  // Form is set before the callbacks are installed, because all but OnRefresh dereference it
  // unchecked.
  Form = &form;
  glfwSetFramebufferSizeCallback(Window, OnFramebufferSize);
  glfwSetWindowRefreshCallback(Window, OnRefresh);
  glfwSetMouseButtonCallback(Window, OnMouseButton);
  glfwSetCursorPosCallback(Window, OnCursorPos);
  glfwSetDropCallback(Window, OnDrop);
  glfwSetScrollCallback(Window, OnScroll);
  glfwSetKeyCallback(Window, OnKey);
  glfwSetCharCallback(Window, OnChar);
}

void TGlfwWindow::Show() {
  glfwShowWindow(Window);
  if (Form) Form->FormResize();
}

void TGlfwWindow::Open(const std::vector<std::string>& names) {
  // AcceptsDrops becomes true only through DragAcceptFiles, which the form calls at the end of
  // FormCreate.
  if (Form && AcceptsDrops) Form->OpenFiles(names);
}

void TGlfwWindow::Run() {
  while (!glfwWindowShouldClose(Window)) {
    // While a sequence plays the loop wakes at its frame rate as well as on events.
    if (Form && Form->Playing)
      glfwWaitEventsTimeout(Form->TimerInterval());
    else
      glfwWaitEvents();
    // FormTimer runs after every wake, by event or timeout, and does nothing unless playing.
    if (Form) Form->FormTimer();
    if (Form && GLContext && GLContext->RC && !GLContext->Valid) Form->FormPaint();
  }
}

void TGlfwWindow::SetCaption(const std::string& caption) { glfwSetWindowTitle(Window, caption.c_str()); }

void TGlfwWindow::Close() { glfwSetWindowShouldClose(Window, GLFW_TRUE); }

double TGlfwWindow::Now() const { return glfwGetTime(); }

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
  // The button callback carries no position, so the cursor is queried.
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
  // GLFW's path strings live only during the callback, so they are copied into the vector here.
  self.Form->WMDropFiles(std::vector<std::string>(paths, paths + count));
}

void TGlfwWindow::OnScroll(GLFWwindow* window, double, double notches) {
  // Only the vertical offset is used; an infinite or NaN offset never reaches the zoom.
  if (std::isfinite(notches)) Of(window).Form->FormMouseWheel(notches);
}

void TGlfwWindow::OnKey(GLFWwindow* window, int glfwKey, int, int action, int mods) {
  TKey key;
  // GLFW_REPEAT passes, so holding Left or Right keeps stepping frames.
  if (action == GLFW_RELEASE || !KeyOf(glfwKey, key)) return;
  TShiftState shift = ShiftOf(window);
  // Shift comes from the event's own modifiers, not the polled state of the keys.
  shift.Shift = (mods & GLFW_MOD_SHIFT) != 0;
  Of(window).Form->FormKeyDown(key, shift);
}

void TGlfwWindow::OnChar(GLFWwindow* window, unsigned int codepoint) {
  Of(window).Form->FormKeyPress(static_cast<char32_t>(codepoint));
}
