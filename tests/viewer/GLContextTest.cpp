/*
 * Tests TGLContext against a headless GL context and a counting surface. Invalidate requests a
 * single repaint until SwapBuffers makes the context Valid again, and Resize takes effect only
 * after CreateContext. Further tests cover the projection SetupProjection builds, failed creation,
 * listeners in the shared list heard in reverse order, and how the global GLContext and
 * SharedListeners pointers follow the lives of contexts. A final test checks that start-up masks
 * floating-point traps.
 */
#include "GLContexts/GLContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "GLContexts/FloatingPoint.h"
#include "GLTypes/MatrixStack.h"
#include "tests/support/HeadlessGL.h"
#include "tests/viewer/ViewerHarness.h"

namespace {
// Writes what it is told into a shared log, so the order across listeners shows.
class TLoggingListener : public TGLContextListener {
 public:
  // Log is held by reference, so the vector must outlive the listener.
  TLoggingListener(std::string name, std::vector<std::string>& log) : Name(std::move(name)), Log(log) {}
  void ContextCreated() override { Log.push_back(Name + " created"); }
  void ContextDestroying() override { Log.push_back(Name + " destroying"); }

 private:
  std::string Name;
  std::vector<std::string>& Log;
};
}  // namespace

TEST(GLContext, InvalidateRequestsOneRepaintBetweenTwoSwaps) {
  THeadlessGL gl(16, 16);
  REQUIRE_GL(gl);
  TCountingSurface surface;
  TGLContext context(0.1, 1000, 64);
  // Before CreateContext, Invalidate returns false and asks the surface for nothing.
  EXPECT_FALSE(context.Invalidate()) << "no rendering context yet";
  EXPECT_EQ(surface.Repaints, 0);

  context.CreateContext(&surface, 16, 16);
  // Three invalidations make only one repaint request, because Valid stays false until the next
  // SwapBuffers.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(context.Invalidate());
  EXPECT_EQ(surface.Repaints, 1);
  EXPECT_FALSE(context.Valid);

  context.SwapBuffers();
  EXPECT_TRUE(context.Valid);
  EXPECT_EQ(surface.Swaps, 1);
  EXPECT_TRUE(context.Invalidate());
  EXPECT_EQ(surface.Repaints, 2);
}

TEST(GLContext, SizeIsStoredOnlyWithARenderingContext) {
  THeadlessGL gl(16, 16);
  REQUIRE_GL(gl);
  TCountingSurface surface;
  TGLContext context(0.1, 1000, 64);
  // A Resize before CreateContext is dropped; CreateContext itself sets the size and the GL
  // viewport.
  context.Resize(300, 200);
  EXPECT_EQ(context.Width, 0);
  EXPECT_EQ(context.Height, 0);
  context.CreateContext(&surface, 40, 30);
  EXPECT_EQ(context.Width, 40);
  EXPECT_EQ(context.Height, 30);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 40);
  EXPECT_EQ(viewport[3], 30);
}

TEST(GLContext, SetupProjectionFromTheClientSize) {
  THeadlessGL gl(16, 16);
  REQUIRE_GL(gl);
  TCountingSurface surface;
  TGLContext context(0.1, 1000, 64);
  context.CreateContext(&surface, 400, 300);

  glMatrixMode(GL_MODELVIEW);
  glTranslatef(1, 2, 3);
  context.SetupProjection();
  const TMatrix4 projection = ReadMatrix(GL_PROJECTION_MATRIX);
  EXPECT_NEAR(projection.m[0], 1.2002509f, 1e-6f);
  // m[5] is m[0] times 400/300, so the horizontal scale is the vertical scale divided by the
  // window's aspect.
  EXPECT_NEAR(projection.m[5], 1.6003345f, 1e-6f);
  // SetupProjection also resets the modelview matrix to identity and leaves the matrix mode at
  // GL_MODELVIEW.
  ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), IdentityMatrix(), 0);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_MODELVIEW);

  // A window of no height changes no matrix; one of no width gets the identity projection.
  glTranslatef(1, 2, 3);
  const TMatrix4 modelview = ReadMatrix(GL_MODELVIEW_MATRIX);
  context.Resize(400, 0);
  context.SetupProjection();
  ExpectMatrixNear(ReadMatrix(GL_PROJECTION_MATRIX), projection, 0);
  ExpectMatrixNear(ReadMatrix(GL_MODELVIEW_MATRIX), modelview, 0);
  context.Resize(0, 300);
  context.SetupProjection();
  ExpectMatrixNear(ReadMatrix(GL_PROJECTION_MATRIX), IdentityMatrix(), 0);
}

TEST(GLContext, FailedCreationRaisesAndLeavesNoRenderingContext) {
  TCountingSurface surface;
  surface.Fails = true;
  TGLContext context(0.1, 1000, 64);
  EXPECT_THROW(context.CreateContext(&surface, 10, 10), std::runtime_error);
  // A null surface also throws, and neither failure leaves a rendering context behind.
  EXPECT_THROW(context.CreateContext(nullptr, 10, 10), std::runtime_error);
  EXPECT_FALSE(context.RC);
  EXPECT_FALSE(context.Invalidate());
  EXPECT_EQ(surface.Repaints, 0);
}

TEST(GLContext, ListenersHearOfEveryContextLastToFirst) {
  THeadlessGL gl(16, 16);
  REQUIRE_GL(gl);
  TCountingSurface surface;
  std::vector<std::string> log;
  TLoggingListener a("a", log), b("b", log);
  auto* context = new TGLContext(0.1, 1000, 64);
  // Constructing a context makes it the global GLContext.
  EXPECT_EQ(GLContext, context);
  SharedListeners->assign({&a, &b});

  context->CreateContext(&surface, 16, 16);
  // The second CreateContext first tears down the first rendering context, so listeners hear of
  // its destruction before the new creation.
  context->CreateContext(&surface, 16, 16);
  EXPECT_EQ(log, (std::vector<std::string>{"b created", "a created", "b destroying", "a destroying", "b created",
                                           "a created"}));
  log.clear();
  try {
    // The destructor throws while listeners remain, but it first notifies them, releases the
    // surface (once for each of the two contexts created) and clears GLContext.
    delete context;
    FAIL() << "destroying a context with listeners must raise";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "GLContext childs list not empty (2) at destruction");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"b destroying", "a destroying"}));
  EXPECT_EQ(surface.Released, 2);
  EXPECT_EQ(GLContext, nullptr);
  // SharedListeners is reset by hand because the throwing destructor leaves it set.
  SharedListeners.reset();
}

TEST(GLContext, DestructionLetsGoOfTheSharedList) {
  {
    TGLContext first(0.1, 1000, 64);
    {
      TGLContext second(0.1, 1000, 64);
      // Both contexts share one listener list, and the newest context is the global one.
      EXPECT_EQ(second.Listeners, first.Listeners);
      EXPECT_EQ(GLContext, &second);
    }
    EXPECT_EQ(GLContext, nullptr);
    // The list lives on for the context that still refers to it.
    EXPECT_EQ(SharedListeners, nullptr);
    EXPECT_TRUE(first.Listeners->empty());
  }
  EXPECT_EQ(GLContext, nullptr);
}

TEST(GLContext, StartUpMasksEveryFloatingPointException) {
  // feenableexcept and fegetexcept are glibc extensions; a result of 0 means no floating-point
  // exception traps.
  feenableexcept(FE_DIVBYZERO | FE_INVALID);
  SetupFloatingPoint();
  EXPECT_EQ(fegetexcept(), 0);
}
