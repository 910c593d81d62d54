/*
 * Holds the command-line or dropped file list, the loaded scene, its framing View and the
 * accumulated turn ViewMatrix. Input handlers only record pending turns, zoom, frame or shown item
 * and invalidate the shared context; FormPaint, reached from the window's loop, folds pending
 * turns into ViewMatrix, draws the scene and then the error, help and status overlays. Playback
 * derives the frame from the window clock measured since PlayStart.
 */
#include "Loadermain/MainForm.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>

#include "GLContexts/FramedDrawing.h"
#include "GLTypes/MatrixStack.h"
#include "Loadermain/FileExtension.h"
#include "Loadermain/HelpText.h"
#include "Loadermain/OverlayText.h"

namespace {
// Pixel differences in 64 bits, so no pair of coordinates can overflow.
float Moved(int to, int from) { return static_cast<float>(int64_t{to} - int64_t{from}); }

// Zoom steps (hundredths of the model's size) per notch of the mouse wheel.
constexpr double StepsPerNotch = 10;
constexpr TTextColour StatusColour{0.85f, 0.85f, 0.85f};
constexpr TTextColour HelpColour{1, 1, 1};
constexpr TTextColour ErrorColour{1, 0.35f, 0.3f};

std::string BaseName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::string Reason(const morvel::Error& e) {
  // Line numbers appear only when the error has a positive line; otherwise the message stands
  // alone.
  if (e.Line > 0) return "line " + std::to_string(e.Line) + ", column " + std::to_string(e.Column) + ": " + e.Message;
  return e.Message;
}

// a mod n in 0..n-1 for any sign of a.
int Wrap(int64_t a, int n) { return static_cast<int>(((a % n) + n) % n); }

// UpperExtension makes the test case-blind, so scene.An8 is accepted.
bool IsAn8(const std::string& name) { return UpperExtension(name) == ".AN8"; }
}  // namespace

TForm1::TForm1(TFormWindow& window) : ViewMatrix(TFraming::DefaultTurn()), Window(window) {}

TForm1::~TForm1() { FormClose(); }

void TForm1::FormCreate() {
  Context = std::make_unique<TGLContext>(0.1, 1000.0, TFraming::FieldOfView);
  std::copy(std::begin(ViewBackground), std::end(ViewBackground), Context->ClearColor);
  GLContext->CreateContext(Window.Handle(), Window.ClientWidth(), Window.ClientHeight());
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  FitView();
  Window.DragAcceptFiles();
}

void TForm1::WMDropFiles(const std::vector<std::string>& names) {
  // Only the last dropped name counts, and it replaces the whole list; a non-.an8 last name is
  // ignored even if others qualify.
  if (names.empty() || !IsAn8(names.back())) return;
  Files = {names.back()};
  Open(0);
}

void TForm1::OpenFiles(const std::vector<std::string>& names) {
  std::vector<std::string> files;
  std::copy_if(names.begin(), names.end(), std::back_inserter(files), IsAn8);
  // With no .an8 name, Files and the scene stay as they were.
  if (files.empty()) return;
  Files = std::move(files);
  Open(0);
}

void TForm1::Open(int index) {
  FileIndex = index;
  // index must be within Files; callers pass 0 or a Wrap result.
  const std::string& name = Files[static_cast<size_t>(index)];
  Scene.reset();
  Playing = false;
  Message.clear();
  morvel::LoadResult result = morvel::Load(name);
  Scene = std::move(result.Scene);
  // LoadError is kept only on failure; ErrorOverlay shows it while Scene is null.
  LoadError = Scene ? morvel::Error{} : result.Error;
  if (!Scene) std::cerr << "morvelview: " << name << ": " << Reason(LoadError) << "\n";
  Window.SetCaption("morvel - " + BaseName(name));
  FitView();
  if (GLContext) GLContext->Invalidate();
}

double TForm1::Aspect() const {
  const int height = Window.ClientHeight();
  return height > 0 ? static_cast<double>(Window.ClientWidth()) / height : 1.0;
}

void TForm1::FitView() {
  // Measuring what is drawn needs the context; without one the bounds are all there is.
  if (GLContext && GLContext->RC)
    FitFramed(View, Scene.get(), Aspect());
  else
    View.Fit(Scene ? Scene->GetBounds() : morvel::Bounds{}, Aspect());
  ViewMatrix = TFraming::DefaultTurn();
  PendingX = PendingY = PendingZ = 0;
}

void TForm1::FormResize() {
  GLContext->Resize(Window.ClientWidth(), Window.ClientHeight());
  View.Resize(Aspect());
  GLContext->Invalidate();
}

void TForm1::FormPaint() {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Pending turns go onto the identity first and ViewMatrix is multiplied after, so they act about
  // the screen's axes; reading the result back folds them in, and zeroing them applies each drag
  // delta once.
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
  DrawFramed(*GLContext, View, ViewMatrix, Scene.get());

  const int width = GLContext->Width, height = GLContext->Height;
  // Text is drawn double size once the window is at least 480 pixels high.
  const int scale = height >= 480 ? 2 : 1;
  int rows = 0;
  if (const std::vector<std::string> failure = ErrorOverlay(); !failure.empty()) {
    DrawOverlayText(width, height, failure, TTextPlace::Top, ErrorColour, scale);
    // Help starts one row below the error lines, leaving a blank row between them.
    rows = static_cast<int>(failure.size()) + 1;
  }
  if (HelpShown) DrawOverlayText(width, height, HelpOverlay(), TTextPlace::Top, HelpColour, scale, rows);
  DrawOverlayText(width, height, {StatusLine()}, TTextPlace::Bottom, StatusColour, scale);
  GLContext->SwapBuffers();
}

void TForm1::FormMouseDown(TMouseButton, TShiftState, int x, int y) {
  MouseX = x;
  MouseY = y;
}

void TForm1::FormMouseMove(TShiftState shift, int x, int y) {
  if (shift.Left) {
    // Pixels become degrees one for one: a 30-pixel drag to the right adds 30 degrees about y, and
    // a vertical drag turns about x.
    PendingY += Moved(x, MouseX);
    MouseX = x;
    PendingX += Moved(y, MouseY);
    MouseY = y;
    GLContext->Invalidate();
  }
  if (shift.Right) {
    // With the right button, horizontal motion rolls about z and vertical motion zooms.
    PendingZ += Moved(x, MouseX);
    MouseX = x;
    View.Zoom(Moved(y, MouseY));
    MouseY = y;
    GLContext->Invalidate();
  }
}

void TForm1::FormMouseUp(TMouseButton, TShiftState, int, int) {
  // A release folds turns not yet painted into ViewMatrix through the OpenGL matrix and clears
  // them.
  glLoadMatrixf(ViewMatrix.m);
  glRotatef(PendingX, 1, 0, 0);
  glRotatef(PendingY, 0, 1, 0);
  glRotatef(PendingZ, 0, 0, 1);
  glGetFloatv(GL_MODELVIEW_MATRIX, ViewMatrix.m);
  PendingX = 0;
  PendingY = 0;
  PendingZ = 0;
}

void TForm1::FormMouseWheel(double notches) {
  View.Zoom(notches * StepsPerNotch);
  GLContext->Invalidate();
}

void TForm1::FormKeyDown(TKey key, TShiftState shift) {
  switch (key) {
    case TKey::Escape: Window.Close(); return;
    case TKey::F1: HelpShown = !HelpShown; break;
    case TKey::Left: StepFrame(-1); break;
    case TKey::Right: StepFrame(1); break;
    case TKey::Tab: ShowNext(shift.Shift ? -1 : 1); break;
    case TKey::Enter:
    case TKey::Home: FitView(); break;
  }
  GLContext->Invalidate();
}

void TForm1::FormKeyPress(char32_t key) {
  switch (key) {
    case U'q':
    case U'Q': Window.Close(); return;
    case U'h':
    case U'H': HelpShown = !HelpShown; break;
    case U' ': TogglePlaying(); break;
    case U'n':
    case U'N':
      // Wrap cycles the index: with three files, n at index 2 opens 0 and p at index 0 opens 2.
      if (Files.size() > 1) Open(Wrap(int64_t{FileIndex} + 1, static_cast<int>(Files.size())));
      break;
    case U'p':
    case U'P':
      if (Files.size() > 1) Open(Wrap(int64_t{FileIndex} - 1, static_cast<int>(Files.size())));
      break;
    // Other characters return without requesting a repaint.
    default: return;
  }
  GLContext->Invalidate();
}

void TForm1::TogglePlaying() {
  // Starting needs a scene with more than one frame; pausing is always allowed.
  if (!Scene || (!Playing && Scene->FrameCount() <= 1)) {
    Message = "nothing to play";
    return;
  }
  Playing = !Playing;
  Message.clear();
  // Both starting and pausing reset the clock origin to the current frame, so a resumed sequence
  // continues where it paused.
  PlayStart = Window.Now();
  PlayStartFrame = Scene->Frame();
}

double TForm1::TimerInterval() const {
  const double rate = Scene ? Scene->FrameRate() : 0;
  // Rates above 240 are capped and a missing, zero or non-finite rate gives 24 frames per second;
  // 30 gives 1/30 s.
  return std::isfinite(rate) && rate > 0 ? 1 / std::min(rate, 240.0) : 1 / 24.0;
}

void TForm1::FormTimer() {
  if (!Playing || !Scene) return;
  const double elapsed = Window.Now() - PlayStart;
  // The frame comes from elapsed time, not from counting wakes, so a late wake skips frames
  // instead of slowing play: at 4 fps after 6 s, frames = 24, and with 10 frames starting at 3,
  // fmod gives 4 and the frame is 7.
  const double frames = std::isfinite(elapsed) && elapsed > 0 ? std::floor(elapsed / TimerInterval()) : 0;
  const int count = std::max(1, Scene->FrameCount());
  const int frame = Wrap(int64_t{PlayStartFrame} + static_cast<int64_t>(std::fmod(frames, count)), count);
  if (frame != Scene->Frame()) ShowFrame(frame);
}

void TForm1::ShowFrame(int frame) {
  morvel::Error why;
  if (Scene->SetFrame(frame, &why)) {
    // On success the view takes in the new pose's bounds; on failure playback stops and the reason
    // goes to the status line.
    View.Include(Scene->GetBounds());
  } else {
    Playing = false;
    Message = "cannot pose frame " + std::to_string(frame) + ": " + why.Message;
  }
  GLContext->Invalidate();
}

void TForm1::StepFrame(int direction) {
  if (!Scene) return;
  Playing = false;
  // max(1, ...) keeps Wrap from taking a remainder by zero.
  ShowFrame(Wrap(int64_t{Scene->Frame()} + direction, std::max(1, Scene->FrameCount())));
}

void TForm1::ShowNext(int direction) {
  if (!Scene) return;
  const std::vector<morvel::Shown> showable = Scene->Showable();
  if (showable.empty()) return;
  const int n = static_cast<int>(showable.size());
  const auto current = std::find(showable.begin(), showable.end(), Scene->GetShown());
  // When the shown item is not in the list, forward starts at the first and backward at the last.
  const int next = current == showable.end() ? (direction > 0 ? 0 : n - 1)
                                             : Wrap(int64_t{current - showable.begin()} + direction, n);
  morvel::Error why;
  if (!Scene->Show(showable[static_cast<size_t>(next)], &why)) {
    Message = "cannot show " + showable[static_cast<size_t>(next)].Name + ": " + why.Message;
    return;
  }
  Message.clear();
  FitView();
  // Playback continues only if the new item has more than one frame, timed from frame 0.
  Playing = Playing && Scene->FrameCount() > 1;
  PlayStart = Window.Now();
  PlayStartFrame = 0;
}

void TForm1::FormClose() {
  Scene.reset();
  Context.reset();
}

std::vector<std::string> TForm1::HelpOverlay() const {
  std::vector<std::string> lines{"Keys and mouse:"};
  lines.insert(lines.end(), std::begin(HelpLines), std::end(HelpLines));
  return lines;
}

std::vector<std::string> TForm1::ErrorOverlay() const {
  // The error shows only when a file was tried and no scene came of it.
  if (Scene || FileIndex < 0) return {};
  return {"Cannot open " + BaseName(Files[static_cast<size_t>(FileIndex)]) + ":", Reason(LoadError)};
}

std::string TForm1::StatusLine() const {
  const std::string Separator = "  -  ";
  std::string line;
  if (FileIndex < 0) {
    line = "Drop an .an8 file on this window";
  } else {
    line = BaseName(Files[static_cast<size_t>(FileIndex)]);
    if (Files.size() > 1)
      line += " (file " + std::to_string(FileIndex + 1) + " of " + std::to_string(Files.size()) + ")";
    if (!Scene) {
      line += Separator + "not loaded";
    } else {
      const std::vector<morvel::Shown> showable = Scene->Showable();
      const morvel::Shown shown = Scene->GetShown();
      const auto at = std::find(showable.begin(), showable.end(), shown);
      if (at == showable.end()) {
        line += Separator + "nothing to show";
      } else {
        line += Separator + std::string(morvel::KindName(shown.Kind)) + " \"" + shown.Name + "\" (" +
                std::to_string(at - showable.begin() + 1) + " of " + std::to_string(showable.size()) + ")";
      }
      if (Scene->FrameCount() > 1)
        line += Separator + "frame " + std::to_string(Scene->Frame()) + " (0-" +
                std::to_string(Scene->FrameCount() - 1) + (Playing ? "), playing" : ")");
    }
  }
  if (!Message.empty()) line += Separator + Message;
  return line + Separator + "h: help";
}
