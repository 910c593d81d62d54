// TForm1: the viewer's main window. Holds at most one scene, loaded through the C++ API;
// frames what it shows, turns and zooms it with the mouse, answers keys, plays sequences,
// and writes over the picture what it shows and why a file failed. The handlers are plain
// methods; the window toolkit calls them (see GlfwWindow.h), tests call them directly.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GLContexts/Framing.h"
#include "GLContexts/GLContext.h"
#include "GLTypes/VectorTypes.h"
#include "Loadermain/FormWindow.h"
#include "Loadermain/KeyInput.h"
#include "Loadermain/MouseInput.h"
#include "morvel/Scene.h"

class TForm1 {
 public:
  // The window's title before any file is opened.
  static constexpr const char* EmptyCaption = "morvel - Drag & Drop an an8 file on this Window !";

  explicit TForm1(TFormWindow& window);
  // As FormClose.
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Creates the OpenGL context (it becomes GLContext and stays current), switches on
  // depth test and back-face culling and accepts dropped files. Raises when the context
  // cannot be created; the steps after that do not run.
  void FormCreate();
  // Considers the last name only: an ".an8" name in any letter case becomes the only file
  // and is opened.
  void WMDropFiles(const std::vector<std::string>& names);
  // The names given on the command line: those ending in ".an8" in any letter case become
  // the files n and p step through, and the first of them is opened.
  void OpenFiles(const std::vector<std::string>& names);
  // Takes the new client size; the framing adapts to its aspect.
  void FormResize();
  // Folds pending rotation into ViewMatrix about the screen's axes, draws what is shown
  // framed by View, writes the overlay and swaps.
  void FormPaint();
  void FormMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  // Left button: one pixel is one degree about the screen's y (horizontal movement) and
  // x (vertical movement) axes. Right button: one degree about the viewing axis and one
  // zoom step nearer per pixel downwards. With both, the right-button step sees no
  // movement left.
  void FormMouseMove(TShiftState shift, int x, int y);
  // Folds pending rotation into ViewMatrix about the model's own axes.
  void FormMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // The wheel turned by notches (positive away from the user): ten zoom steps nearer each.
  void FormMouseWheel(double notches);
  // Escape quits, F1 shows or hides the help, Left and Right step one frame (pausing),
  // Tab and Shift+Tab show the next or previous thing, Enter and Home go back to the
  // fitted view.
  void FormKeyDown(TKey key, TShiftState shift);
  // q quits, h shows or hides the help, space plays or pauses, n and p open the next or
  // previous file (either letter case).
  void FormKeyPress(char32_t key);
  // While playing: shows the frame the window's clock has reached, from the frame and time
  // playing started, at the file's frame rate, wrapping after the last frame.
  void FormTimer();
  // Seconds between frames while playing.
  double TimerInterval() const;
  // Releases the scene and destroys the context.
  void FormClose();

  // The lines written over the picture: the help (when shown), the failure of the current
  // file (when it failed), and one line naming the file, what is shown and the frame.
  std::vector<std::string> HelpOverlay() const;
  std::vector<std::string> ErrorOverlay() const;
  std::string StatusLine() const;

  std::unique_ptr<morvel::Scene> Scene;
  std::vector<std::string> Files;  // what n and p step through
  int FileIndex = -1;              // the file opened last, -1 before any
  morvel::Error LoadError;         // why the file opened last failed; Kind None when it did not
  std::string Message;             // the last request that could not be done, for the status line
  TFraming View;
  TMatrix4 ViewMatrix;  // accumulated rotation of the model, from TFraming::DefaultTurn
  int MouseX = 0;
  int MouseY = 0;
  float PendingX = 0;  // degrees not yet folded into ViewMatrix
  float PendingY = 0;
  float PendingZ = 0;
  bool Playing = false;
  bool HelpShown = false;

 private:
  void Open(int index);
  // The fitted view of what is shown now: centred, turned by TFraming::DefaultTurn, no zoom.
  void FitView();
  void ShowFrame(int frame);
  void StepFrame(int direction);
  void ShowNext(int direction);
  void TogglePlaying();
  double Aspect() const;

  TFormWindow& Window;
  std::unique_ptr<TGLContext> Context;  // the object GLContext refers to
  double PlayStart = 0;                 // clock time and frame when playing started
  int PlayStartFrame = 0;
};
