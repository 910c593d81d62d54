/*
 * Drives TForm1 as the window system would, calling its create, paint, resize, mouse, wheel, key,
 * timer and drop handlers, on a TTestWindow with a headless GL context of 160x120. Results are
 * checked on the form's state and on pixels read back after FormPaint. The test cube is found by
 * its gold colour to check framing. Drags gather pending rotations that FormPaint applies about
 * the screen axes and FormMouseUp folds in about the model axes.
 */
#include "Loadermain/MainForm.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "GLTypes/MatrixStack.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestFiles.h"
#include "tests/viewer/ViewerHarness.h"

namespace {
constexpr int ClientWidth = 160;
constexpr int ClientHeight = 120;
// Button states as TShiftState initialisers, with the left and right buttons in the first two
// places and shift in the fourth.
const TShiftState NoButton{};
const TShiftState LeftButton{true, false, false};
const TShiftState RightButton{false, true, false};
const TShiftState BothButtons{true, true, false};
const TShiftState ShiftKey{false, false, false, true};

// Rotations applied in the given order, as glRotatef composes them.
TMatrix4 Rotations(std::initializer_list<std::array<float, 4>> turns) {
  TMatrixStack stack;
  // Each Rotate multiplies on the right, so the result is the turns' product in list order, and
  // the last turn acts first on a point.
  for (const auto& t : turns) stack.Rotate(t[0], t[1], t[2], t[3]);
  return stack.Current();
}

TMatrix4 Product(const TMatrix4& a, const TMatrix4& b) {
  TMatrixStack stack;
  stack.Load(a);
  // The result is a times b, so b acts first on a point.
  stack.Multiply(b);
  return stack.Current();
}

// Where the gold of the test cube shows: neither the grey background nor the overlay's
// white, grey or red text.
struct TGoldArea {
  int Pixels = 0;
  // PaintAndFindGold starts Left and Bottom at the window's size and Right and Top at -1, so an
  // area with no gold has a width and height of at most 0.
  int Left = 0, Right = -1, Bottom = 0, Top = -1;  // inclusive, y from the bottom
  int Width() const { return Right - Left + 1; }
  int Height() const { return Top - Bottom + 1; }
};

// Red and green must both stand well above blue: (200, 170, 60) is gold, while white and grey,
// whose channels are about equal, are not.
bool IsGold(const uint8_t* p) { return p[0] > p[2] + 60 && p[1] > p[2] + 40; }
bool IsRed(const uint8_t* p) { return p[0] > p[1] + 100 && p[0] > p[2] + 100; }

// A created main window in a headless context of the client's size.
class MainForm : public testing::Test {
 protected:
  void SetUp() override {
    // FormCreate runs in SetUp, so every test starts with a created form and context.
    if (!Gl.Ok()) GTEST_SKIP() << "no headless OpenGL: " << Gl.Error();
    Form.FormCreate();
  }
  // Paints and tells where the cube's gold is, within the client area.
  TGoldArea PaintAndFindGold() {
    Form.FormPaint();
    const std::vector<uint8_t> pixels = Gl.ReadPixels();
    TGoldArea area{0, Window.Width, -1, Window.Height, -1};
    for (int y = 0; y < Window.Height; ++y)
      for (int x = 0; x < Window.Width; ++x) {
        // Rows have a stride of ClientWidth because the headless buffer keeps its size when Window
        // is made narrower. Rows are read from the bottom, as GL returns them.
        if (!IsGold(&pixels[(static_cast<size_t>(y) * ClientWidth + x) * 4])) continue;
        ++area.Pixels;
        area.Left = std::min(area.Left, x);
        area.Right = std::max(area.Right, x);
        area.Bottom = std::min(area.Bottom, y);
        area.Top = std::max(area.Top, y);
      }
    return area;
  }
  int PaintAndCount(bool (*which)(const uint8_t*)) {
    Form.FormPaint();
    const std::vector<uint8_t> pixels = Gl.ReadPixels();
    int count = 0;
    // Unlike PaintAndFindGold, this counts over the whole buffer, not just the client area.
    for (size_t i = 0; i < pixels.size(); i += 4) count += which(&pixels[i]);
    return count;
  }
  std::vector<uint8_t> Paint() {
    Form.FormPaint();
    return Gl.ReadPixels();
  }

  // Members are built in order, so the GL context exists before the form that is given Window, and
  // the form is destroyed first.
  THeadlessGL Gl{ClientWidth, ClientHeight};
  TTestWindow Window{ClientWidth, ClientHeight};
  TForm1 Form{Window};
  TTempFile Cube{CubeScene()};
};

// The cube fills about two thirds of the window's height or width (whichever it reaches
// first), about the middle.
void ExpectFramed(const TGoldArea& gold, int width, int height) {
  const double across = static_cast<double>(gold.Width()) / width, up = static_cast<double>(gold.Height()) / height;
  // The cube must fill about two thirds of one dimension: 107 gold columns out of 160 give 0.669,
  // which passes the 0.05 tolerance.
  EXPECT_NEAR(std::max(across, up), 2.0 / 3, 0.05) << gold.Width() << " x " << gold.Height();
  EXPECT_NEAR((gold.Left + gold.Right) / 2.0, (width - 1) / 2.0, width * 0.05) << "not centred across";
  EXPECT_NEAR((gold.Bottom + gold.Top) / 2.0, (height - 1) / 2.0, height * 0.05) << "not centred up and down";
}
}  // namespace

TEST_F(MainForm, CreationSetsUpTheWindow) {
  EXPECT_NE(GLContext, nullptr);
  EXPECT_TRUE(GLContext->RC);
  EXPECT_EQ(GLContext->Width, ClientWidth);
  EXPECT_EQ(GLContext->Height, ClientHeight);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  ExpectMatrixNear(Form.ViewMatrix, TFraming::DefaultTurn(), 0);
  EXPECT_TRUE(Window.AcceptsDrops);
  // No scene is loaded at creation, so nothing gold is drawn.
  EXPECT_EQ(PaintAndFindGold().Pixels, 0);
  // A dark grey background, not black.
  const uint32_t corner = Gl.Pixel(2, ClientHeight - 2);
  // The top byte of Pixel's value is taken as one channel and must fall between 30 and 90, which a
  // black background would fail.
  EXPECT_GT(corner >> 24, 30u);
  EXPECT_LT(corner >> 24, 90u);
}

TEST_F(MainForm, DropConsidersOnlyTheLastNameAndItsExtension) {
  TTempFile mixedCase(CubeScene(), ".An8"), text(CubeScene(), ".txt"), noDot(CubeScene(), "");
  // A folder whose name ends in .an8 holds a file with no extension, so only the last path
  // component may be checked for the extension.
  const std::filesystem::path dottedDir = std::filesystem::temp_directory_path() / "morvel-viewer-test.an8";
  std::filesystem::create_directories(dottedDir);
  const std::string inDottedDir = (dottedDir / "model").string();
  std::ofstream(inDottedDir) << CubeScene();

  struct Case {
    const char* what;
    std::vector<std::string> names;
    bool loads;
  };
  const Case cases[] = {
      {"extension in mixed case", {mixedCase.Path()}, true},
      {"other extension", {text.Path()}, false},
      {"an8 first, text last", {Cube.Path(), text.Path()}, false},
      {"text first, an8 last", {text.Path(), Cube.Path()}, true},
      {"no dot", {noDot.Path()}, false},
      {"dot before the last slash", {inDottedDir}, false},
      {"nothing dropped", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from a loaded cube and a finished paint, so the scene pointer and the
    // repaint count make a fresh baseline.
    Form.WMDropFiles({Cube.Path()});
    const morvel::Scene* before = Form.Scene.get();
    ASSERT_NE(before, nullptr);
    Form.FormPaint();
    const int repaints = Window.Surface.Repaints;

    // Only the last name counts, and its extension is matched without regard to case. A drop that
    // loads replaces Files with that one name and asks for one repaint; any other drop keeps the
    // old scene and asks for none.
    Form.WMDropFiles(c.names);
    if (c.loads) {
      EXPECT_NE(Form.Scene, nullptr);
      EXPECT_NE(Form.Scene.get(), before);
      EXPECT_EQ(Form.Files, std::vector<std::string>{c.names.back()});
      EXPECT_EQ(Window.Surface.Repaints, repaints + 1);
    } else {
      EXPECT_EQ(Form.Scene.get(), before);
      EXPECT_EQ(Window.Surface.Repaints, repaints);
    }
  }
  std::filesystem::remove_all(dottedDir);
}

TEST_F(MainForm, ModelsOfAnySizeFillTwoThirdsOfTheWindow) {
  for (float size : {0.01f, 50000.0f}) {
    SCOPED_TRACE(size);
    TTempFile cube(CubeScene(size));
    Form.WMDropFiles({cube.Path()});
    ASSERT_NE(Form.Scene, nullptr);
    ExpectFramed(PaintAndFindGold(), ClientWidth, ClientHeight);
  }
}

TEST_F(MainForm, ResizingKeepsTheFraming) {
  Form.WMDropFiles({Cube.Path()});
  Window.Width = 60;
  // FormResize refits the view to the new width, so the cube is framed again in a 60-pixel-wide
  // window.
  Form.FormResize();
  ExpectFramed(PaintAndFindGold(), 60, ClientHeight);
}

TEST_F(MainForm, ZoomNeverPassesThroughTheModel) {
  TTempFile small(CubeScene(0.01f));
  Form.WMDropFiles({small.Path()});
  const TGoldArea fitted = PaintAndFindGold();

  // MouseDown records where the drag starts; a right drag 20 pixels down then zooms in by 20
  // steps.
  Form.FormMouseDown(TMouseButton::Right, RightButton, 50, 0);
  Form.FormMouseMove(RightButton, 50, 20);
  EXPECT_NEAR(Form.View.FittedDistance() - Form.View.Distance(), 20 * Form.View.ZoomStep(), 1e-9);
  EXPECT_GT(PaintAndFindGold().Height(), fitted.Height()) << "a right drag downwards brings the model nearer";

  // A huge drag stops at MinDistance. A gold centre pixel shows that the near plane does not clip
  // the cube there.
  Form.FormMouseMove(RightButton, 50, 1000000);
  EXPECT_EQ(Form.View.Distance(), Form.View.MinDistance());
  const TGoldArea nearest = PaintAndFindGold();
  EXPECT_GT(nearest.Pixels, ClientWidth * ClientHeight / 2) << "the model fills the window, unclipped";
  EXPECT_TRUE(IsGold(&Gl.ReadPixels()[(static_cast<size_t>(ClientHeight / 2) * ClientWidth + ClientWidth / 2) * 4]));
  Form.FormMouseWheel(1e9);
  EXPECT_EQ(Form.View.Distance(), Form.View.MinDistance());

  Form.FormMouseWheel(-3);
  // A wheel notch is 10 zoom steps and negative notches move away, so -3 puts the eye 30 steps
  // beyond MinDistance.
  EXPECT_NEAR(Form.View.Distance() - Form.View.MinDistance(), 30 * Form.View.ZoomStep(), 1e-9);
  Form.FormMouseWheel(-1e9);
  EXPECT_GT(PaintAndFindGold().Pixels, 0) << "zoomed out as far as it goes, the model is still drawn";
}

TEST_F(MainForm, EnterAndHomeGoBackToTheFittedView) {
  Form.WMDropFiles({Cube.Path()});
  const double fitted = Form.View.Distance();
  for (TKey key : {TKey::Enter, TKey::Home}) {
    // A left drag and a wheel move leave both the turn and the distance changed before each key is
    // pressed.
    Form.FormMouseDown(TMouseButton::Left, LeftButton, 0, 0);
    Form.FormMouseMove(LeftButton, 30, 20);
    Form.FormMouseUp(TMouseButton::Left, NoButton, 30, 20);
    Form.FormMouseWheel(5);
    Form.FormPaint();
    ASSERT_NE(Form.View.Distance(), fitted);
    Form.FormKeyDown(key, NoButton);
    EXPECT_EQ(Form.View.Distance(), fitted);
    ExpectMatrixNear(Form.ViewMatrix, TFraming::DefaultTurn(), 0);
    ExpectFramed(PaintAndFindGold(), ClientWidth, ClientHeight);
  }
}

TEST_F(MainForm, EscapeAndQQuit) {
  struct Case {
    const char* what;
    // Capture-less lambdas convert to this plain function pointer.
    void (*press)(TForm1&);
  };
  const Case cases[] = {
      {"Escape", [](TForm1& f) { f.FormKeyDown(TKey::Escape, NoButton); }},
      {"q", [](TForm1& f) { f.FormKeyPress(U'q'); }},
      {"Q", [](TForm1& f) { f.FormKeyPress(U'Q'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Window.Closed = false;
    c.press(Form);
    EXPECT_TRUE(Window.Closed);
  }
  Window.Closed = false;
  // Keys that do not quit, including a non-ASCII character, leave the window open.
  for (char32_t other : {U'x', U'1', U'\u00e9'}) Form.FormKeyPress(other);
  EXPECT_FALSE(Window.Closed);
}

TEST_F(MainForm, HAndF1ToggleTheHelp) {
  auto white = [](const uint8_t* p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };
  const int without = PaintAndCount(white);
  Form.FormKeyPress(U'h');
  EXPECT_TRUE(Form.HelpShown);
  // Showing help must add more than 200 near-white pixels, and hiding it must bring back exactly
  // the earlier count.
  EXPECT_GT(PaintAndCount(white), without + 200) << "the help's text is drawn";
  Form.FormKeyDown(TKey::F1, NoButton);
  EXPECT_FALSE(Form.HelpShown);
  EXPECT_EQ(PaintAndCount(white), without);
  Form.FormKeyDown(TKey::F1, NoButton);
  EXPECT_TRUE(Form.HelpShown);
  const std::vector<std::string> help = Form.HelpOverlay();
  for (const char* action : {"Escape, q", "h, F1", "space", "Left, Right", "Tab, Shift+Tab", "n, p",
                             "Enter, Home", "left drag", "right drag", "mouse wheel"}) {
    // Every action must begin a line of HelpOverlay, not merely appear somewhere in it.
    const bool listed = std::any_of(help.begin(), help.end(),
                                    [&](const std::string& line) { return line.find(action) == 0; });
    EXPECT_TRUE(listed) << action;
  }
}

TEST_F(MainForm, SpacePlaysTheSequenceAtTheFileRate) {
  Form.OpenFiles({SourcePath("examples/robot.an8")});
  ASSERT_NE(Form.Scene, nullptr);
  ASSERT_EQ(Form.Scene->GetShown().Kind, morvel::ShownKind::Sequence);
  const int frames = Form.Scene->FrameCount();
  ASSERT_GT(frames, 12);
  const float rate = Form.Scene->FrameRate();
  // The timer fires once per frame at the rate given in the file.
  EXPECT_DOUBLE_EQ(Form.TimerInterval(), 1 / static_cast<double>(rate));
  const std::vector<uint8_t> first = Paint();

  // Window.Time is the clock the form reads, and playback counts frames from the time space was
  // pressed. From frame 0, 12.5 frames' time gives frame 12, and frames + 3.5 frames' time wraps
  // to frame 3.
  Window.Time = 100;
  Form.FormKeyPress(U' ');
  EXPECT_TRUE(Form.Playing);
  Window.Time = 100 + 12.5 / rate;
  Form.FormTimer();
  EXPECT_EQ(Form.Scene->Frame(), 12);
  EXPECT_NE(Paint(), first) << "the picture moves";
  EXPECT_NE(Form.StatusLine().find("frame 12"), std::string::npos) << Form.StatusLine();
  Window.Time = 100 + (frames + 3.5) / rate;
  Form.FormTimer();
  EXPECT_EQ(Form.Scene->Frame(), 3) << "playing wraps after the last frame";

  Form.FormKeyPress(U' ');
  EXPECT_FALSE(Form.Playing);
  // While paused, time passing and a timer tick leave the frame unchanged.
  Window.Time += 1;
  Form.FormTimer();
  EXPECT_EQ(Form.Scene->Frame(), 3) << "paused";
}

TEST_F(MainForm, LeftAndRightStepOneFrame) {
  Form.OpenFiles({SourcePath("examples/robot.an8")});
  ASSERT_NE(Form.Scene, nullptr);
  const int frames = Form.Scene->FrameCount();
  Form.FormKeyPress(U' ');
  // Right both pauses playback and steps from 0 to 1; two Lefts then go 1, 0, frames - 1.
  Form.FormKeyDown(TKey::Right, NoButton);
  EXPECT_FALSE(Form.Playing) << "stepping pauses";
  EXPECT_EQ(Form.Scene->Frame(), 1);
  Form.FormKeyDown(TKey::Left, NoButton);
  Form.FormKeyDown(TKey::Left, NoButton);
  EXPECT_EQ(Form.Scene->Frame(), frames - 1) << "stepping wraps";
  Form.FormKeyDown(TKey::Right, NoButton);
  EXPECT_EQ(Form.Scene->Frame(), 0);

  // A cube has one frame: nothing to play, nothing to step.
  Form.WMDropFiles({Cube.Path()});
  Form.FormKeyDown(TKey::Right, NoButton);
  EXPECT_EQ(Form.Scene->Frame(), 0);
  Form.FormKeyPress(U' ');
  EXPECT_FALSE(Form.Playing);
}

TEST_F(MainForm, TabCyclesWhatIsShownAndFramesIt) {
  Form.OpenFiles({SourcePath("examples/robot.an8")});
  ASSERT_NE(Form.Scene, nullptr);
  const std::vector<morvel::Shown> showable = Form.Scene->Showable();
  ASSERT_GE(showable.size(), 2u);
  // start is the position of the current Shown in Showable; the loop expects each Tab to advance
  // one place, with wrapping.
  const size_t start =
      std::find(showable.begin(), showable.end(), Form.Scene->GetShown()) - showable.begin();
  ASSERT_LT(start, showable.size());

  for (size_t step = 1; step <= showable.size(); ++step) {
    // Zooming before each Tab lets the distance check show that Tab frames the new choice afresh.
    Form.FormMouseWheel(3);
    Form.FormKeyDown(TKey::Tab, NoButton);
    EXPECT_EQ(Form.Scene->GetShown(), showable[(start + step) % showable.size()]) << "step " << step;
    EXPECT_EQ(Form.View.Distance(), Form.View.FittedDistance()) << "framed anew";
    EXPECT_NE(Form.StatusLine().find(std::string("\"").append(Form.Scene->GetShown().Name).append("\"")), std::string::npos);
  }
  // After a full round the shown entry is back at start, so Shift+Tab goes to the entry before it.
  Form.FormKeyDown(TKey::Tab, ShiftKey);
  EXPECT_EQ(Form.Scene->GetShown(), showable[(start + showable.size() - 1) % showable.size()]);
}

TEST_F(MainForm, NAndPGoThroughTheFilesOfTheCommandLine) {
  TTempFile other(CubeScene(10));
  // notes.txt is dropped from Files because it lacks the .an8 extension, so the two cubes become
  // indices 0 and 1.
  Form.OpenFiles({Cube.Path(), "notes.txt", other.Path()});
  EXPECT_EQ(Form.Files, (std::vector<std::string>{Cube.Path(), other.Path()}));
  EXPECT_EQ(Form.FileIndex, 0);
  const std::string first = std::filesystem::path(Cube.Path()).filename().string();
  const std::string second = std::filesystem::path(other.Path()).filename().string();
  EXPECT_EQ(Window.Caption, "morvel - " + first);

  Form.FormKeyPress(U'n');
  EXPECT_EQ(Form.FileIndex, 1);
  EXPECT_EQ(Window.Caption, "morvel - " + second);
  EXPECT_EQ(Form.StatusLine().find(second), 0u) << Form.StatusLine();
  // n wraps from the last file to the first, and p wraps from the first to the last.
  Form.FormKeyPress(U'n');
  EXPECT_EQ(Form.FileIndex, 0);
  Form.FormKeyPress(U'p');
  EXPECT_EQ(Form.FileIndex, 1);
  ExpectFramed(PaintAndFindGold(), ClientWidth, ClientHeight);
}

TEST_F(MainForm, AFailedLoadShowsItsReasonAndTheWindowTakesTheNextDrop) {
  TTempFile broken("header { version { \"1.00\" } }\nobject { \"a\"\n  bogus { 1 }\n}\n");
  // The load error is written to stderr, so it is captured here to check its wording.
  testing::internal::CaptureStderr();
  Form.WMDropFiles({broken.Path()});
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Form.Scene, nullptr);
  EXPECT_EQ(Form.LoadError.Line, 3);
  EXPECT_EQ(said.find("morvelview: " + broken.Path() + ": line 3, column "), 0u) << said;
  EXPECT_EQ(said.back(), '\n');
  EXPECT_EQ(Window.Caption, "morvel - " + std::filesystem::path(broken.Path()).filename().string());
  const std::vector<std::string> overlay = Form.ErrorOverlay();
  // The overlay has two lines, and the second gives the error's position.
  ASSERT_EQ(overlay.size(), 2u);
  EXPECT_EQ(overlay[1].find("line 3, column "), 0u) << overlay[1];
  EXPECT_GT(PaintAndCount(IsRed), 100) << "the reason is written in the window";

  TTempFile missing("");
  // Appending to a fresh temporary path names a file that does not exist, which gives an Io error
  // instead of a parse error.
  const std::string gone = missing.Path() + ".gone.an8";
  testing::internal::CaptureStderr();
  Form.WMDropFiles({gone});
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("morvelview: " + gone + ": "), 0u);
  EXPECT_EQ(Form.LoadError.Kind, morvel::ErrorKind::Io);

  // A good drop after failures clears the error overlay and its red text, and frames the cube
  // again.
  Form.WMDropFiles({Cube.Path()});
  EXPECT_NE(Form.Scene, nullptr);
  EXPECT_TRUE(Form.ErrorOverlay().empty());
  EXPECT_EQ(PaintAndCount(IsRed), 0);
  ExpectFramed(PaintAndFindGold(), ClientWidth, ClientHeight);
}

TEST_F(MainForm, LeftDragTurnsAboutTheScreenAxes) {
  Form.FormMouseDown(TMouseButton::Left, LeftButton, 100, 50);
  const int repaints = Window.Surface.Repaints;
  // Moving 10 pixels right turns about y and 5 pixels down turns about x, in degrees gathered as
  // pending turns until the next paint; the move also asks for one repaint.
  Form.FormMouseMove(LeftButton, 110, 55);
  EXPECT_EQ(Form.PendingY, 10);
  EXPECT_EQ(Form.PendingX, 5);
  EXPECT_EQ(Form.PendingZ, 0);
  EXPECT_EQ(Form.MouseX, 110);
  EXPECT_EQ(Form.MouseY, 55);
  EXPECT_EQ(Window.Surface.Repaints, repaints + 1);

  Form.FormPaint();
  // Painting puts the pending turns before the current ViewMatrix, so they act about the screen
  // axes, and then clears them.
  ExpectMatrixNear(Form.ViewMatrix, Product(Rotations({{5, 1, 0, 0}, {10, 0, 1, 0}}), TFraming::DefaultTurn()));
  EXPECT_EQ(Form.PendingX, 0);
  EXPECT_EQ(Form.PendingY, 0);

  // A second drag acts before what was gathered so far: about the screen's axes.
  const TMatrix4 first = Form.ViewMatrix;
  Form.FormMouseMove(LeftButton, 110, 75);
  Form.FormPaint();
  // The drag goes from (110, 55) to (110, 75), so 20 pixels down give 20 degrees about x, put
  // before the earlier result.
  ExpectMatrixNear(Form.ViewMatrix, Product(Rotations({{20, 1, 0, 0}}), first));
}

TEST_F(MainForm, RightDragRollsAndZooms) {
  Form.WMDropFiles({Cube.Path()});
  Form.FormMouseDown(TMouseButton::Right, RightButton, 50, 50);
  Form.FormMouseMove(RightButton, 50, 70);
  // The right button zooms on vertical movement: 20 pixels down means 20 steps nearer, with no
  // roll.
  EXPECT_NEAR(Form.View.Distance(), Form.View.FittedDistance() - 20 * Form.View.ZoomStep(), 1e-9);
  EXPECT_EQ(Form.PendingZ, 0);
  Form.FormPaint();
  // Painting loads the framing's model-view for the current turn into GL.
  ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), Form.View.ModelView(TFraming::DefaultTurn()), 1e-3f);

  Form.FormMouseMove(RightButton, 80, 70);
  // Horizontal movement under the right button rolls about the screen's z axis, one degree per
  // pixel: 30 pixels give 30.
  EXPECT_EQ(Form.PendingZ, 30);
  Form.FormPaint();
  ExpectMatrixNear(Form.ViewMatrix, Product(Rotations({{30, 0, 0, 1}}), TFraming::DefaultTurn()));
}

TEST_F(MainForm, BothButtonsGiveTheLeftButtonEffectOnly) {
  const double distance = Form.View.Distance();
  Form.FormMouseDown(TMouseButton::Left, BothButtons, 10, 10);
  // Both buttons held act as a left drag only, turning without zooming.
  Form.FormMouseMove(BothButtons, 17, 13);
  EXPECT_EQ(Form.PendingY, 7);
  EXPECT_EQ(Form.PendingX, 3);
  EXPECT_EQ(Form.PendingZ, 0);
  EXPECT_EQ(Form.View.Distance(), distance);
}

TEST_F(MainForm, MovingWithoutButtonsChangesNothing) {
  Form.FormMouseDown(TMouseButton::Middle, NoButton, 10, 10);
  const int repaints = Window.Surface.Repaints;
  Form.FormMouseMove(NoButton, 40, 50);
  // Neither an empty state nor a state with only its third flag set moves anything or asks for a
  // repaint, and the remembered mouse position stays where MouseDown put it.
  Form.FormMouseMove(TShiftState{false, false, true}, 60, 70);
  EXPECT_EQ(Form.MouseX, 10);
  EXPECT_EQ(Form.MouseY, 10);
  EXPECT_EQ(Form.PendingX, 0);
  EXPECT_EQ(Form.PendingY, 0);
  EXPECT_EQ(Window.Surface.Repaints, repaints);
}

TEST_F(MainForm, ReleaseFoldsPendingRotationAboutTheModelAxes) {
  Form.FormMouseDown(TMouseButton::Left, LeftButton, 0, 0);
  Form.FormMouseMove(LeftButton, 0, 30);
  Form.FormPaint();
  const TMatrix4 turned = Form.ViewMatrix;

  Form.FormMouseMove(LeftButton, 20, 30);
  const int repaints = Window.Surface.Repaints;
  // Releasing the button multiplies the pending turn on the right, about the model's axes, clears
  // it and asks for no repaint.
  Form.FormMouseUp(TMouseButton::Left, NoButton, 20, 30);
  EXPECT_EQ(Form.PendingY, 0);
  EXPECT_EQ(Window.Surface.Repaints, repaints);
  const TMatrix4 expected = Product(turned, Rotations({{20, 0, 1, 0}}));
  ExpectMatrixNear(Form.ViewMatrix, expected);

  Form.FormPaint();
  // The folded turn is not applied again by the next paint.
  ExpectMatrixNear(Form.ViewMatrix, expected);
}

TEST_F(MainForm, PaintingAWindowOfNoHeightKeepsTheView) {
  Window.Height = 0;
  Form.FormResize();
  // Even with a window of no height, repeated paints leave the view at the default turn.
  for (int i = 0; i < 3; ++i) Form.FormPaint();
  ExpectMatrixNear(Form.ViewMatrix, TFraming::DefaultTurn(), 0);
}

TEST_F(MainForm, CloseReleasesSceneAndContext) {
  Form.WMDropFiles({Cube.Path()});
  // FormClose releases the scene and the rendering context, clears the global GLContext and
  // releases the surface once.
  Form.FormClose();
  EXPECT_EQ(Form.Scene, nullptr);
  EXPECT_EQ(GLContext, nullptr);
  EXPECT_EQ(Window.Surface.Released, 1);
}
