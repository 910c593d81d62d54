// OpenGL 1.1 calls behind the draw target, and the draw into the current context.
#include "anim8or/GLDrawTarget.h"

#include <GL/gl.h>

#include "anim8or/Drawing.h"

static_assert(sizeof(TVector3) == 3 * sizeof(GLfloat), "arrays are handed to OpenGL with stride 12");
static_assert(sizeof(TMatrix4) == 16 * sizeof(GLfloat), "matrices are handed to OpenGL as 16 floats");

namespace {
GLenum ArrayOf(TClientArray array) {
  return array == TClientArray::Vertex ? GL_VERTEX_ARRAY : GL_NORMAL_ARRAY;
}

GLenum ModeOf(TPrimitiveMode mode) {
  switch (mode) {
    case TPrimitiveMode::Quads: return GL_QUADS;
    case TPrimitiveMode::QuadStrip: return GL_QUAD_STRIP;
    case TPrimitiveMode::Triangles: return GL_TRIANGLES;
    case TPrimitiveMode::Polygon: break;
  }
  return GL_POLYGON;
}

GLenum ParameterOf(TMaterialParameter parameter) {
  switch (parameter) {
    case TMaterialParameter::Ambient: return GL_AMBIENT;
    case TMaterialParameter::Diffuse: return GL_DIFFUSE;
    case TMaterialParameter::Specular: return GL_SPECULAR;
    case TMaterialParameter::Emission: break;
  }
  return GL_EMISSION;
}
}  // namespace

void DrawShown(TAni8File& file, const TShown& shown) {
  TGLDrawTarget target;
  DrawShown(file, shown, target);
}

void RenderScene(TAni8File& file) { DrawShown(file, DefaultShown(file)); }

TMatrix4 TGLDrawTarget::BeginDraw() {
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  CallerMatrixMode = mode;
  if (mode != GL_MODELVIEW) glMatrixMode(GL_MODELVIEW);
  CallerNormalize = glIsEnabled(GL_NORMALIZE);
  glEnable(GL_NORMALIZE);
  TMatrix4 m;
  glGetFloatv(GL_MODELVIEW_MATRIX, m.m);
  return m;
}

void TGLDrawTarget::EndDraw(const TMatrix4& callerModelview) {
  glLoadMatrixf(callerModelview.m);
  if (!CallerNormalize) glDisable(GL_NORMALIZE);
  if (CallerMatrixMode != GL_MODELVIEW) glMatrixMode(static_cast<GLenum>(CallerMatrixMode));
}

void TGLDrawTarget::EnableArray(TClientArray array) { glEnableClientState(ArrayOf(array)); }

void TGLDrawTarget::DisableArray(TClientArray array) { glDisableClientState(ArrayOf(array)); }

void TGLDrawTarget::SetArrays(const TVector3* vertices, const TVector3* normals, int) {
  glVertexPointer(3, GL_FLOAT, sizeof(TVector3), vertices);
  glNormalPointer(GL_FLOAT, sizeof(TVector3), normals);
}

void TGLDrawTarget::LoadMatrix(const TMatrix4& m) { glLoadMatrixf(m.m); }

void TGLDrawTarget::Begin(TPrimitiveMode mode) { glBegin(ModeOf(mode)); }

void TGLDrawTarget::Element(int index) { glArrayElement(index); }

void TGLDrawTarget::End() { glEnd(); }

void TGLDrawTarget::EnableLighting() { glEnable(GL_LIGHTING); }

void TGLDrawTarget::EnableLight0() { glEnable(GL_LIGHT0); }

void TGLDrawTarget::Material(TMaterialParameter parameter, const float rgba[4]) {
  glMaterialfv(GL_FRONT_AND_BACK, ParameterOf(parameter), rgba);
}
