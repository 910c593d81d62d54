#include "Loadermain/MainForm.h"

#include <GL/gl.h>

#include <cstdint>
#include <iostream>

#include "Loadermain/FileExtension.h"

namespace {
// Pixel differences in 64 bits, so no pair of coordinates can overflow.
float Moved(int to, int from) { return static_cast<float>(int64_t{to} - int64_t{from}); }
}  // namespace

TForm1::TForm1(TFormWindow& window) : Window(window) {}

TForm1::~TForm1() { FormClose(); }

void TForm1::FormCreate() {
  Context = std::make_unique<TGLContext>(0.1, 1000.0, 64.0);
  GLContext->CreateContext(Window.Handle(), Window.ClientWidth(), Window.ClientHeight());
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glLoadIdentity();
  glGetFloatv(GL_MODELVIEW_MATRIX, ViewMatrix.m);
  Window.DragAcceptFiles();
}

void TForm1::WMDropFiles(const std::vector<std::string>& names) {
  if (names.empty()) return;
  const std::string& name = names.back();
  if (UpperExtension(name) != ".AN8") return;
  if (Scene) an8Release(Scene);
  Scene = an8Load(name.c_str());
  if (!Scene) std::cerr << "morvelview: cannot load " << name << "\n";
  GLContext->Invalidate();
}

void TForm1::FormResize() {
  GLContext->Resize(Window.ClientWidth(), Window.ClientHeight());
  GLContext->Invalidate();
}

void TForm1::FormPaint() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLContext->SetupProjection();
  // SetupProjection skips a window of no height; without this the last frame's
  // translation would be folded into ViewMatrix below.
  glLoadIdentity();
  if (PendingX != 0) {
    glRotatef(PendingX, 1, 0, 0);
    PendingX = 0;
  }
  if (PendingY != 0) {
    glRotatef(PendingY, 0, 1, 0);
    PendingY = 0;
  }
  if (PendingZ != 0) {
    glRotatef(PendingZ, 0, 0, 1);
    PendingZ = 0;
  }
  glMultMatrixf(ViewMatrix.m);
  glGetFloatv(GL_MODELVIEW_MATRIX, ViewMatrix.m);

  glLoadIdentity();
  glTranslatef(0, 0, Zoom - 500);
  glMultMatrixf(ViewMatrix.m);
  if (Scene) an8Render(Scene);
  GLContext->SwapBuffers();
}

void TForm1::FormMouseDown(TMouseButton, TShiftState, int x, int y) {
  MouseX = x;
  MouseY = y;
}

void TForm1::FormMouseMove(TShiftState shift, int x, int y) {
  if (shift.Left) {
    PendingY += Moved(x, MouseX);
    MouseX = x;
    PendingX += Moved(y, MouseY);
    MouseY = y;
    GLContext->Invalidate();
  }
  if (shift.Right) {
    PendingZ += Moved(x, MouseX);
    MouseX = x;
    Zoom += Moved(y, MouseY);
    MouseY = y;
    GLContext->Invalidate();
  }
}

void TForm1::FormMouseUp(TMouseButton, TShiftState, int, int) {
  glLoadMatrixf(ViewMatrix.m);
  glRotatef(PendingX, 1, 0, 0);
  glRotatef(PendingY, 0, 1, 0);
  glRotatef(PendingZ, 0, 0, 1);
  glGetFloatv(GL_MODELVIEW_MATRIX, ViewMatrix.m);
  PendingX = 0;
  PendingY = 0;
  PendingZ = 0;
}

void TForm1::FormClose() {
  if (Scene) an8Release(Scene);
  Scene = nullptr;
  Context.reset();
}
