// The library's own matrix stack and quaternion rotation against OpenGL's modelview stack.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"
#include "tests/support/HeadlessGL.h"

namespace {
// Each operation is replayed on both TMatrixStack and OpenGL. A is the angle; X, Y and Z are the
// axis or the offset; M is read only by Multiply. The fields default to zero, so Push and Pop need
// only Kind.
struct TOperation {
  enum { Translate, Rotate, Multiply, Push, Pop } Kind;
  float A = 0, X = 0, Y = 0, Z = 0;
  TMatrix4 M = {};
};

TOperation Translate(float x, float y, float z) { return {TOperation::Translate, 0, x, y, z}; }
TOperation Rotate(float a, float x, float y, float z) { return {TOperation::Rotate, a, x, y, z}; }
TOperation Multiply(const TMatrix4& m) { return {TOperation::Multiply, 0, 0, 0, 0, m}; }
TOperation Push() { return {TOperation::Push}; }
TOperation Pop() { return {TOperation::Pop}; }

// RunOnStack and RunGL must map each Kind to the matching operation, or a case compares two
// different chains.
void RunOnStack(const TOperation& op, TMatrixStack& stack) {
  switch (op.Kind) {
    case TOperation::Translate: stack.Translate(op.X, op.Y, op.Z); break;
    case TOperation::Rotate: stack.Rotate(op.A, op.X, op.Y, op.Z); break;
    case TOperation::Multiply: stack.Multiply(op.M); break;
    case TOperation::Push: stack.Push(); break;
    case TOperation::Pop: stack.Pop(); break;
  }
}

void RunGL(const TOperation& op) {
  switch (op.Kind) {
    case TOperation::Translate: glTranslatef(op.X, op.Y, op.Z); break;
    case TOperation::Rotate: glRotatef(op.A, op.X, op.Y, op.Z); break;
    case TOperation::Multiply: glMultMatrixf(op.M.m); break;
    case TOperation::Push: glPushMatrix(); break;
    case TOperation::Pop: glPopMatrix(); break;
  }
}

// glGetFloatv fills 16 floats in column-major order; the element-by-element comparison assumes
// TMatrix4's m uses the same layout.
TMatrix4 GLModelview() {
  TMatrix4 m;
  glGetFloatv(GL_MODELVIEW_MATRIX, m.m);
  return m;
}

// Each element within 4 float ulps of OpenGL's, or, where the terms of a column cancel
// towards zero, within 4 ulps of the column's largest element.
void ExpectCloseToGL(const TMatrix4& ours, const TMatrix4& gl) {
  // scale starts at 1, so small columns still get at least 4*FLT_EPSILON absolute. In a column
  // holding StartInGL's -500 translation, an element near zero gets about 4*1.19e-7*500 ≈ 2.4e-4.
  for (int c = 0; c < 4; ++c) {
    float scale = 1;
    for (int r = 0; r < 4; ++r) scale = std::max(scale, std::abs(gl.m[4 * c + r]));
    for (int r = 0; r < 4; ++r) {
      const int i = 4 * c + r;
      const float tolerance = 4 * FLT_EPSILON * std::max(std::abs(gl.m[i]), scale);
      EXPECT_NEAR(ours.m[i], gl.m[i], tolerance) << "element " << i;
    }
  }
}

// memcmp compares bits, so 0 and -0 differ, and a NaN can equal itself. This is used where a
// matrix must come back unchanged, not merely close.
bool SameBits(const TMatrix4& a, const TMatrix4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

// A start that is not the identity: the viewer's placement, turned a little.
TMatrix4 StartInGL() {
  // Each case loads this same GL result into the stack, so both sides start from identical bits.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -500);
  glRotatef(20, 1, 0.5f, 0);
  return GLModelview();
}
}  // namespace

TEST(MatrixStackGL, OperationsMatchOpenGLsModelviewStack) {
  THeadlessGL gl(8, 8);
  REQUIRE_GL(gl);
  // The fourth elements of the columns (0.125, 0, 0.25, 1) make the bottom row non-trivial, so
  // Multiply is checked on more than affine matrices.
  const TMatrix4 general = {{0.5f, -1.25f, 2, 0.125f, 3, 0.75f, -0.5f, 0, -2, 1, 4, 0.25f, 7, -8, 9, 1}};
  struct TCase {
    const char* Name;
    std::vector<TOperation> Operations;
  };
  // The zero and tiny axes have no fixed expected matrix; the stack must simply land where OpenGL
  // does.
  const TCase cases[] = {
      {"translate", {Translate(1.5f, -2.25f, 3)}},
      {"rotate about an arbitrary axis", {Rotate(33, 1, 2, 3)}},
      {"negative angle about a negative axis", {Rotate(-47, 0, 0, -1)}},
      {"quarter turn about -y", {Rotate(90, 0, -1, 0)}},
      {"half turn about y", {Rotate(180, 0, 1, 0)}},
      {"turn about the negative diagonal", {Rotate(120, -1, -1, -1)}},
      {"unnormalised axis", {Rotate(75, 0, 0, 10)}},
      {"zero axis", {Rotate(30, 0, 0, 0)}},
      {"tiny axis along y", {Rotate(30, 0, 1e-6f, 0)}},
      {"multiply", {Multiply(general)}},
      {"push and pop",
       {Translate(1, 2, 3), Push(), Rotate(45, 1, 0, 0), Translate(10, 0, 0), Pop(), Rotate(10, 0, 1, 0)}},
      {"chain", {Rotate(33, 1, 2, 3), Translate(-4, 5, 6), Rotate(-90, 1, 0, 0), Multiply(general)}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMatrixStack stack;
    stack.Load(StartInGL());
    for (const TOperation& op : c.Operations) {
      RunOnStack(op, stack);
      RunGL(op);
    }
    // A GL error, such as a stack underflow from a badly built case, stops the case before the
    // comparison.
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    ExpectCloseToGL(stack.Current(), GLModelview());
  }
}

TEST(MatrixStackGL, PopReturnsThePushedMatrixExactly) {
  TMatrixStack stack;
  stack.Translate(1, 2, 3);
  stack.Rotate(33, 1, 2, 3);
  const TMatrix4 before = stack.Current();
  stack.Push();
  stack.Rotate(45, 0, 0, 1);
  stack.Translate(7, 8, 9);
  stack.Pop();
  EXPECT_TRUE(SameBits(stack.Current(), before));
  // After a balanced Push and Pop, the depth is back to 1, counting the starting matrix alone.
  EXPECT_EQ(stack.Depth(), 1);
}

TEST(MatrixStackGL, QuaternionsTurnAsOpenGLDoes) {
  THeadlessGL gl(8, 8);
  REQUIRE_GL(gl);
  struct TCase {
    TQuaternion Q;
    float Angle, X, Y, Z;
  };
  // The components are x, y, z, w. For example, (0, 0, sin 45°, cos 45°) is 90° about z, and (0.5,
  // 0.5, 0.5, 0.5) is cos 60° with sin 60°/√3 on each axis, which is 120° about (1 1 1).
  const TCase cases[] = {
      {{0, 0, 0.70710677f, 0.70710677f}, 90, 0, 0, 1},
      {{0, 1, 0, 0}, 180, 0, 1, 0},
      {{0.5f, 0.5f, 0.5f, 0.5f}, 120, 1, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Angle);
    TMatrixStack stack;
    stack.Load(StartInGL());
    ApplyQuaternion(stack, c.Q);
    glRotatef(c.Angle, c.X, c.Y, c.Z);
    ExpectCloseToGL(stack.Current(), GLModelview());
  }

  TMatrixStack quarter;
  ApplyQuaternion(quarter, {0, 0, 0.70710677f, 0.70710677f});
  TVector3 turned;
  // A quarter turn about z must carry (1 0 0) to (0 1 0).
  TransformPoint({1, 0, 0}, quarter.Current(), turned);
  EXPECT_NEAR(turned.x, 0, 1e-6f);
  EXPECT_NEAR(turned.y, 1, 1e-6f);
  EXPECT_NEAR(turned.z, 0, 1e-6f);
}

TEST(MatrixStackGL, QuaternionsWithoutAngleOrAxisChangeNothing) {
  // w at or just past ±1 gives no angle, and an all-zero quaternion gives neither angle nor axis.
  // Each must leave the bits untouched rather than apply a near-identity turn.
  const TQuaternion cases[] = {{0, 0, 1, 1.0000001f}, {0, 0, 0, 1}, {0, 0, 0, -1}, {0, 0, 0, 0}};
  for (const TQuaternion& q : cases) {
    TMatrixStack stack;
    stack.Translate(1, 2, 3);
    stack.Rotate(33, 1, 2, 3);
    const TMatrix4 before = stack.Current();
    ApplyQuaternion(stack, q);
    EXPECT_TRUE(SameBits(stack.Current(), before)) << q.x << " " << q.y << " " << q.z << " " << q.w;
  }
}

TEST(VectorHelpers, TransformAndRotateByOpenGLsTranslation) {
  THeadlessGL gl(8, 8);
  REQUIRE_GL(gl);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(10, 20, 30);
  const TMatrix4 m = GLModelview();
  TVector3 moved, turned;
  // With a pure translation, TransformPoint adds the offset, giving (11 22 33), while
  // RotateDirection ignores it and leaves (1 2 3).
  TransformPoint({1, 2, 3}, m, moved);
  RotateDirection({1, 2, 3}, m, turned);
  EXPECT_EQ(moved.x, 11);
  EXPECT_EQ(moved.y, 22);
  EXPECT_EQ(moved.z, 33);
  EXPECT_EQ(turned.x, 1);
  EXPECT_EQ(turned.y, 2);
  EXPECT_EQ(turned.z, 3);
}

TEST(VectorHelpers, NormalizeAndDistance) {
  struct TCase {
    TVector3 In, Out;
  };
  const TCase cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{3, 0, 4}, {0.6f, 0, 0.8f}},
      {{0, 0, 2}, {0, 0, 1}},
      {{0, -5, 0}, {0, -1, 0}},
  };
  for (const TCase& c : cases) {
    // out starts at 9 9 9, so a component left unwritten would show up. A zero vector must come
    // out as zeros, and normalising in place must give the same bits.
    TVector3 out{9, 9, 9};
    NormalizeVector(c.In, out);
    EXPECT_EQ(out.x, c.Out.x);
    EXPECT_EQ(out.y, c.Out.y);
    EXPECT_EQ(out.z, c.Out.z);
    TVector3 inPlace = c.In;
    NormalizeVector(inPlace, inPlace);
    EXPECT_EQ(std::memcmp(&inPlace, &out, sizeof out), 0);
  }
  const TVector3 nan{NAN, 1, 2};
  TVector3 copy;
  NormalizeVector(nan, copy);
  // NaN never equals itself, so memcmp checks that the NaN input is copied through unchanged.
  EXPECT_EQ(std::memcmp(&copy, &nan, sizeof nan), 0);
  // This is a 3-4-5 triangle in the xy plane, so the distance is exactly 5.
  EXPECT_EQ(PointDistance({1, 1, 1}, {4, 5, 1}), 5);
}
