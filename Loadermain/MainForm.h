// TForm1: the viewer's main window. Holds at most one scene, draws it under a fixed
// perspective camera and turns and zooms it with the mouse. The handlers are plain
// methods; the window toolkit calls them (see GlfwWindow.h), tests call them directly.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GLContexts/GLContext.h"
#include "GLTypes/VectorTypes.h"
#include "Loadermain/FormWindow.h"
#include "Loadermain/MouseInput.h"
#include "morvel.h"

class TForm1 {
 public:
  explicit TForm1(TFormWindow& window);
  // As FormClose.
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Creates the OpenGL context (it becomes GLContext and stays current), switches on
  // depth test and back-face culling and accepts dropped files. Raises when the context
  // cannot be created; the steps after that do not run.
  void FormCreate();
  // Considers the last name only: an ".an8" name in any letter case replaces the scene
  // (released first, even when the new one fails to load) and asks for a repaint.
  void WMDropFiles(const std::vector<std::string>& names);
  void FormResize();
  // Folds pending rotation into ViewMatrix about the screen's axes, draws the scene
  // 500 units in front of the eye less Zoom and swaps.
  void FormPaint();
  void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  // Left button: one pixel is one degree about the screen's y (horizontal movement) and
  // x (vertical movement) axes. Right button: one degree about the viewing axis and one
  // unit of Zoom. With both, the right-button step sees no movement left.
  void FormMouseMove(TShiftState shift, int x, int y);
  // Folds pending rotation into ViewMatrix about the model's own axes.
  void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Releases the scene and destroys the context.
  void FormClose();

  An8Scene Scene = nullptr;
  TMatrix4 ViewMatrix;  // accumulated rotation of the model
  int MouseX = 0;
  int MouseY = 0;
  float Zoom = 0;  // offset towards the viewer along the viewing axis
  float PendingX = 0;  // degrees not yet folded into ViewMatrix
  float PendingY = 0;
  float PendingZ = 0;

 private:
  TFormWindow& Window;
  std::unique_ptr<TGLContext> Context;  // the object GLContext refers to
};
