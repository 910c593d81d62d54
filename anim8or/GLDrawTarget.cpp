// OpenGL 1.1 calls behind the draw target, and the draw into the current context.
#include "anim8or/GLDrawTarget.h"

// glMultiDrawElements (OpenGL 1.4) draws a prepared run of polygons or strips in one call.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "anim8or/Drawing.h"
#include "anim8or/Materials.h"

// The draw hands TVector3, TMatrix4 and TVector2 storage straight to OpenGL as packed floats, so
// these layouts must stay exactly that size or every array pointer and matrix load below would
// read skewed data.
static_assert(sizeof(TVector3) == 3 * sizeof(GLfloat), "arrays are handed to OpenGL with stride 12");
static_assert(sizeof(TMatrix4) == 16 * sizeof(GLfloat), "matrices are handed to OpenGL as 16 floats");
static_assert(sizeof(TVector2) == 2 * sizeof(GLfloat), "texture coordinates are handed to OpenGL with stride 8");

namespace {
// Only the vertex and normal arrays are switched through the target; any value other than Vertex
// maps to the normal array.
GLenum ArrayOf(TClientArray array) {
  return array == TClientArray::Vertex ? GL_VERTEX_ARRAY : GL_NORMAL_ARRAY;
}

// Polygon, and any value outside the listed cases, falls through to GL_POLYGON.
GLenum ModeOf(TPrimitiveMode mode) {
  switch (mode) {
    case TPrimitiveMode::Quads: return GL_QUADS;
    case TPrimitiveMode::QuadStrip: return GL_QUAD_STRIP;
    case TPrimitiveMode::Triangles: return GL_TRIANGLES;
    case TPrimitiveMode::Polygon: break;
  }
  return GL_POLYGON;
}

// The texture object holding image in the current context, made and filled on first use;
// 0 when there is no context or the image is too large for it.
GLuint UploadedTexture(TTextureImage& image) {
  // Textures belong to the context they were made in.
  const void* context = CurrentGLContext();
  // With no current context no texture can exist; Texture then draws untextured.
  if (!context) return 0;
  auto upload = std::find_if(image.Uploads.begin(), image.Uploads.end(),
                             [&](const auto& u) { return u.first == context; });
  // An image keeps one (context, name) pair for each context it was uploaded in.
  if (upload != image.Uploads.end()) {
    if (glIsTexture(upload->second)) return upload->second;
    image.Uploads.erase(upload);  // a context of the same handle that lost it
  }
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  // An image wider or taller than the context allows is not uploaded at all, so it draws
  // untextured.
  if (image.Width > largest || image.Height > largest) return 0;
  GLuint name = 0;
  glGenTextures(1, &name);
  // A name of 0 would be the default texture, so it is taken as failure.
  if (name == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, name);
  // Only level 0 is uploaded, so the minifying filter must be one that needs no mipmaps, or the
  // texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeat wrapping tiles texture coordinates outside 0..1.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // Rows are packed tightly; whatever the caller set for unpacking comes back after.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  // Rgba must hold Width × Height × 4 bytes, rows packed tightly in order.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Rgba.data());
  glPopClientAttrib();
  // Recorded only after a successful upload, so later draws in this context reuse the name.
  image.Uploads.emplace_back(context, name);
  return name;
}

// Emission, and any value outside the listed cases, maps to GL_EMISSION.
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

// A fresh target reads the caller's state at BeginDraw, so each draw puts back what that context
// had.
void DrawShown(TAni8File& file, const TShown& shown) {
  TGLDrawTarget target;
  DrawShown(file, shown, target);
}

void RenderScene(TAni8File& file) { DrawShown(file, DefaultShown(file)); }

void TGLDrawTarget::ReadPolygonState() {
  // Both the front and back modes must be GL_FILL for DrawRun to draw polygons as triangle fans.
  GLint modes[2] = {GL_FILL, GL_FILL};
  glGetIntegerv(GL_POLYGON_MODE, modes);
  Filled = modes[0] == GL_FILL && modes[1] == GL_FILL;
  // The provoking vertex can be chosen from OpenGL 3.2 on; before, it is the last.
  GLint provoking = GL_LAST_VERTEX_CONVENTION;
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  // The version string starts with "major.minor"; GL_PROVOKING_VERTEX is only queried from 3.2 on,
  // and an unparsable string keeps the last-vertex convention.
  if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 3 || (major == 3 && minor >= 2)))
    glGetIntegerv(GL_PROVOKING_VERTEX, &provoking);
  LastProvoking = provoking == GL_LAST_VERTEX_CONVENTION;
}

TMatrix4 TGLDrawTarget::BeginDraw() {
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  CallerMatrixMode = mode;
  // LoadMatrix later replaces the current matrix, so modelview must be current for the whole draw.
  if (mode != GL_MODELVIEW) glMatrixMode(GL_MODELVIEW);
  CallerTexturing = glIsEnabled(GL_TEXTURE_2D);
  CallerTexCoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
  // Texture binds its own names, so the caller's binding is kept for EndDraw.
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &CallerTextureBinding);
  CallerNormalize = glIsEnabled(GL_NORMALIZE);
  // The polygon mode and provoking convention are read once, so DrawRun chooses the same way
  // throughout the draw.
  ReadPolygonState();
  glEnable(GL_NORMALIZE);
  TMatrix4 m;
  // The caller's modelview is returned so the draw composes onto it and hands it back to EndDraw.
  glGetFloatv(GL_MODELVIEW_MATRIX, m.m);
  return m;
}

void TGLDrawTarget::EndDraw(const TMatrix4& callerModelview) {
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(CallerTextureBinding));
  if (CallerTexturing)
    glEnable(GL_TEXTURE_2D);
  else
    glDisable(GL_TEXTURE_2D);
  if (CallerTexCoordArray)
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  else
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  // Reloaded while modelview is still current, before the caller's matrix mode comes back; the
  // other order would overwrite the caller's other matrix.
  glLoadMatrixf(callerModelview.m);
  if (!CallerNormalize) glDisable(GL_NORMALIZE);
  if (CallerMatrixMode != GL_MODELVIEW) glMatrixMode(static_cast<GLenum>(CallerMatrixMode));
}

void TGLDrawTarget::EnableArray(TClientArray array) { glEnableClientState(ArrayOf(array)); }

void TGLDrawTarget::DisableArray(TClientArray array) { glDisableClientState(ArrayOf(array)); }

// The count is not used; the arrays must reach past the largest index drawn.
void TGLDrawTarget::SetArrays(const TVector3* vertices, const TVector3* normals, int) {
  glVertexPointer(3, GL_FLOAT, sizeof(TVector3), vertices);
  glNormalPointer(GL_FLOAT, sizeof(TVector3), normals);
}

void TGLDrawTarget::LoadMatrix(const TMatrix4& m) { glLoadMatrixf(m.m); }

void TGLDrawTarget::Begin(TPrimitiveMode mode) { glBegin(ModeOf(mode)); }

// glArrayElement reads whatever arrays are enabled, so SetArrays and EnableArray must come before
// Begin.
void TGLDrawTarget::Element(int index) { glArrayElement(index); }

void TGLDrawTarget::End() { glEnd(); }

void TGLDrawTarget::DrawRun(const TElementRun& run) {
  static_assert(sizeof(int32_t) == sizeof(GLuint), "elements are handed to OpenGL as unsigned ints");
  // A joined run is one list of indices; two quads, for example, are 8 elements in one GL_QUADS
  // call.
  if (run.Joined) {
    glDrawElements(ModeOf(run.Mode), static_cast<GLsizei>(run.Elements.size()), GL_UNSIGNED_INT, run.Elements.data());
    return;
  }
  // Fan holds index triples; outlines or points would show the fan's inner edges, and under the
  // first-vertex convention flat colours would come from other vertices.
  if (run.Mode == TPrimitiveMode::Polygon && Filled && LastProvoking) {
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.Fan.size()), GL_UNSIGNED_INT, run.Fan.data());
    return;
  }
  // Primitive i is Counts[i] indices starting at Starts[i].
  glMultiDrawElements(ModeOf(run.Mode), run.Counts.data(), GL_UNSIGNED_INT, run.Starts.data(),
                      static_cast<GLsizei>(run.Counts.size()));
}

void TGLDrawTarget::EnableLighting() { glEnable(GL_LIGHTING); }

void TGLDrawTarget::EnableLight0() { glEnable(GL_LIGHT0); }

void TGLDrawTarget::Material(TMaterialParameter parameter, const float rgba[4]) {
  glMaterialfv(GL_FRONT_AND_BACK, ParameterOf(parameter), rgba);
}

void TGLDrawTarget::SetTexCoords(const TVector2* coords, int) {
  // Null coordinates switch the texture coordinate array off, so no stale pointer is read.
  if (!coords) {
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    return;
  }
  glTexCoordPointer(2, GL_FLOAT, sizeof(TVector2), coords);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

bool TGLDrawTarget::Texture(TTexture* texture) {
  GLuint name = 0;
  if (texture) {
    if (!texture->Image.Decoded) DecodeTextureImage(texture->ImagePath, texture->Invert, texture->Image);
    // An image that yields no pixels, or that cannot be uploaded, leaves name 0.
    if (!texture->Image.Rgba.empty()) name = UploadedTexture(texture->Image);
  }
  // False tells the caller the diffuse colour must come from the material rather than a texture.
  if (name == 0) {
    glDisable(GL_TEXTURE_2D);
    return false;
  }
  glBindTexture(GL_TEXTURE_2D, name);
  glEnable(GL_TEXTURE_2D);
  return true;
}
