// Stand-ins for the window system: a surface that counts what the context asks of it and
// a form window of a fixed client size. The OpenGL calls go to whatever context is
// current (a THeadlessGL in these tests).
#pragma once
#include <stdexcept>
#include <string>

#include "GLContexts/GLSurface.h"
#include "GLTypes/VectorTypes.h"
#include "Loadermain/FormWindow.h"

class TCountingSurface : public TGLSurface {
 public:
  void MakeCurrent() override {
    if (Fails) throw std::runtime_error("no OpenGL context for this window");
    ++MadeCurrent;
  }
  void ReleaseCurrent() override { ++Released; }
  void SwapBuffers() override { ++Swaps; }
  void RequestRepaint() override { ++Repaints; }

  bool Fails = false;
  int MadeCurrent = 0;
  int Released = 0;
  int Swaps = 0;
  int Repaints = 0;
};

class TTestWindow : public TFormWindow {
 public:
  TTestWindow(int width, int height) : Width(width), Height(height) {}
  TGLSurface* Handle() override { return &Surface; }
  int ClientWidth() const override { return Width; }
  int ClientHeight() const override { return Height; }
  void DragAcceptFiles() override { AcceptsDrops = true; }
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void Close() override { Closed = true; }
  double Now() const override { return Time; }

  TCountingSurface Surface;
  int Width;
  int Height;
  bool AcceptsDrops = false;
  std::string Caption;
  bool Closed = false;
  double Time = 0;  // what Now tells; tests move it
};

// One object holding a lit gold cube 200 units wide, facing the viewer
// (tests/viewer/cube.an8).
std::string CubeScene();
// The same cube, size units wide.
std::string CubeScene(float size);

// The current OpenGL matrix of the given kind (GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX).
TMatrix4 ReadMatrix(unsigned which);
// Fails the test when a and b differ by more than tolerance in any element.
void ExpectMatrixNear(const TMatrix4& a, const TMatrix4& b, float tolerance = 1e-5f);
