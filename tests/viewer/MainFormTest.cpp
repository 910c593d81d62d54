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
const TShiftState NoButton{};
const TShiftState LeftButton{true, false, false};
const TShiftState RightButton{false, true, false};
const TShiftState BothButtons{true, true, false};

// Rotations applied in the given order, as glRotatef composes them.
TMatrix4 Rotations(std::initializer_list<std::array<float, 4>> turns) {
  TMatrixStack stack;
  for (const auto& t : turns) stack.Rotate(t[0], t[1], t[2], t[3]);
  return stack.Current();
}

TMatrix4 Product(const TMatrix4& a, const TMatrix4& b) {
  TMatrixStack stack;
  stack.Load(a);
  stack.Multiply(b);
  return stack.Current();
}

// A created main window in a headless context of the client's size.
class MainForm : public testing::Test {
 protected:
  void SetUp() override {
    if (!Gl.Ok()) GTEST_SKIP() << "no headless OpenGL: " << Gl.Error();
    Form.FormCreate();
  }
  // Paints and tells how many pixels are not the black the frame is cleared to.
  int PaintAndCountLitPixels() {
    Form.FormPaint();
    const std::vector<uint8_t> pixels = Gl.ReadPixels();
    int lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) lit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0;
    return lit;
  }

  THeadlessGL Gl{ClientWidth, ClientHeight};
  TTestWindow Window{ClientWidth, ClientHeight};
  TForm1 Form{Window};
  TTempFile Cube{CubeScene()};
};
}  // namespace

TEST_F(MainForm, CreationSetsUpTheWindow) {
  EXPECT_NE(GLContext, nullptr);
  EXPECT_TRUE(GLContext->RC);
  EXPECT_EQ(GLContext->Width, ClientWidth);
  EXPECT_EQ(GLContext->Height, ClientHeight);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  ExpectMatrixNear(Form.ViewMatrix, IdentityMatrix(), 0);
  EXPECT_TRUE(Window.AcceptsDrops);
}

TEST_F(MainForm, DropConsidersOnlyTheLastNameAndItsExtension) {
  TTempFile mixedCase(CubeScene(), ".An8"), text(CubeScene(), ".txt"), noDot(CubeScene(), "");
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
    Form.WMDropFiles({Cube.Path()});
    const An8Scene before = Form.Scene;
    ASSERT_NE(before, nullptr);
    Form.FormPaint();
    const int repaints = Window.Surface.Repaints;

    Form.WMDropFiles(c.names);
    if (c.loads) {
      EXPECT_NE(Form.Scene, nullptr);
      EXPECT_EQ(Window.Surface.Repaints, repaints + 1);
    } else {
      EXPECT_EQ(Form.Scene, before);
      EXPECT_EQ(Window.Surface.Repaints, repaints);
    }
  }
  std::filesystem::remove_all(dottedDir);
}

TEST_F(MainForm, FailedLoadEmptiesTheWindowAndKeepsTheView) {
  Form.WMDropFiles({Cube.Path()});
  EXPECT_GT(PaintAndCountLitPixels(), 0) << "the cube is drawn";
  Form.FormMouseDown(TMouseButton::Left, LeftButton, 0, 0);
  Form.FormMouseMove(LeftButton, 30, 20);
  Form.FormMouseDown(TMouseButton::Right, RightButton, 0, 0);
  Form.FormMouseMove(RightButton, 0, 40);
  Form.FormPaint();
  const TMatrix4 view = Form.ViewMatrix;
  const int repaints = Window.Surface.Repaints;

  const std::string missing = Cube.Path() + ".missing.an8";
  testing::internal::CaptureStderr();
  Form.WMDropFiles({missing});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "morvelview: cannot load " + missing + "\n");
  EXPECT_EQ(Form.Scene, nullptr);
  EXPECT_EQ(Window.Surface.Repaints, repaints + 1);
  EXPECT_EQ(PaintAndCountLitPixels(), 0);

  Form.WMDropFiles({Cube.Path()});
  EXPECT_NE(Form.Scene, nullptr);
  ExpectMatrixNear(Form.ViewMatrix, view, 0);
  EXPECT_EQ(Form.Zoom, 40);
  EXPECT_GT(PaintAndCountLitPixels(), 0);
}

TEST_F(MainForm, LeftDragTurnsAboutTheScreenAxes) {
  Form.FormMouseDown(TMouseButton::Left, LeftButton, 100, 50);
  const int repaints = Window.Surface.Repaints;
  Form.FormMouseMove(LeftButton, 110, 55);
  EXPECT_EQ(Form.PendingY, 10);
  EXPECT_EQ(Form.PendingX, 5);
  EXPECT_EQ(Form.PendingZ, 0);
  EXPECT_EQ(Form.MouseX, 110);
  EXPECT_EQ(Form.MouseY, 55);
  EXPECT_EQ(Window.Surface.Repaints, repaints + 1);

  Form.FormPaint();
  ExpectMatrixNear(Form.ViewMatrix, Rotations({{5, 1, 0, 0}, {10, 0, 1, 0}}));
  EXPECT_EQ(Form.PendingX, 0);
  EXPECT_EQ(Form.PendingY, 0);

  // A second drag acts before what was gathered so far: about the screen's axes.
  const TMatrix4 first = Form.ViewMatrix;
  Form.FormMouseMove(LeftButton, 110, 75);
  Form.FormPaint();
  ExpectMatrixNear(Form.ViewMatrix, Product(Rotations({{20, 1, 0, 0}}), first));
}

TEST_F(MainForm, RightDragRollsAndZooms) {
  Form.FormMouseDown(TMouseButton::Right, RightButton, 50, 50);
  Form.FormMouseMove(RightButton, 50, 70);
  EXPECT_EQ(Form.Zoom, 20);
  EXPECT_EQ(Form.PendingZ, 0);
  Form.FormPaint();
  TMatrix4 placed = IdentityMatrix();
  placed.m[14] = -480;
  ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), placed);

  Form.FormMouseMove(RightButton, 80, 70);
  EXPECT_EQ(Form.PendingZ, 30);
  Form.FormPaint();
  ExpectMatrixNear(Form.ViewMatrix, Rotations({{30, 0, 0, 1}}));
}

TEST_F(MainForm, BothButtonsGiveTheLeftButtonEffectOnly) {
  Form.FormMouseDown(TMouseButton::Left, BothButtons, 10, 10);
  Form.FormMouseMove(BothButtons, 17, 13);
  EXPECT_EQ(Form.PendingY, 7);
  EXPECT_EQ(Form.PendingX, 3);
  EXPECT_EQ(Form.PendingZ, 0);
  EXPECT_EQ(Form.Zoom, 0);
}

TEST_F(MainForm, MovingWithoutButtonsChangesNothing) {
  Form.FormMouseDown(TMouseButton::Middle, NoButton, 10, 10);
  const int repaints = Window.Surface.Repaints;
  Form.FormMouseMove(NoButton, 40, 50);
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
  Form.FormMouseUp(TMouseButton::Left, NoButton, 20, 30);
  EXPECT_EQ(Form.PendingY, 0);
  EXPECT_EQ(Window.Surface.Repaints, repaints);
  const TMatrix4 expected = Product(turned, Rotations({{20, 0, 1, 0}}));
  ExpectMatrixNear(Form.ViewMatrix, expected);

  Form.FormPaint();
  ExpectMatrixNear(Form.ViewMatrix, expected);
}

TEST_F(MainForm, PaintingAWindowOfNoHeightKeepsTheView) {
  Window.Height = 0;
  Form.FormResize();
  for (int i = 0; i < 3; ++i) Form.FormPaint();
  ExpectMatrixNear(Form.ViewMatrix, IdentityMatrix(), 0);
}

TEST_F(MainForm, CloseReleasesSceneAndContext) {
  Form.WMDropFiles({Cube.Path()});
  Form.FormClose();
  EXPECT_EQ(Form.Scene, nullptr);
  EXPECT_EQ(GLContext, nullptr);
  EXPECT_EQ(Window.Surface.Released, 1);
}
