// The draw target of the current OpenGL context: fixed-function OpenGL 1.1 calls, and
// glMultiDrawElements of OpenGL 1.4 for prepared runs of polygons and quad strips.
// Besides the arrays, lighting and materials it textures with GL_TEXTURE_2D on the active
// texture unit and the texture coordinate array; the caller's texturing, texture binding
// and texture coordinate array are put back when the draw ends.
#pragma once
#include "anim8or/DrawTarget.h"

class TGLDrawTarget final : public TDrawTarget {
 public:
  // Switches to the modelview matrix if the caller had another matrix mode, and has
  // OpenGL renormalise normals: a named object's scale lengthens them. EndDraw puts the
  // caller's setting back.
  TMatrix4 BeginDraw() override;
  void EndDraw(const TMatrix4& callerModelview) override;
  void EnableArray(TClientArray array) override;
  void DisableArray(TClientArray array) override;
  void SetArrays(const TVector3* vertices, const TVector3* normals, int count) override;
  void LoadMatrix(const TMatrix4& m) override;
  void Begin(TPrimitiveMode mode) override;
  void Element(int index) override;
  void End() override;
  // Quads or triangles joined into one primitive with glDrawElements; polygons as their
  // fan of triangles with glDrawElements while they are filled on both sides and the last
  // vertex is the provoking one (the fan then draws the polygons' pixels); otherwise every
  // primitive of the run with one glMultiDrawElements in the run's mode.
  void DrawRun(const TElementRun& run) override;
  void EnableLighting() override;
  void EnableLight0() override;
  void Material(TMaterialParameter parameter, const float rgba[4]) override;
  void SetTexCoords(const TVector2* coords, int count) override;
  // Decodes the image on first use and uploads it once per OpenGL context (the context
  // current now, known by CurrentGLContext).
  bool Texture(TTexture* texture) override;

 private:
  int CallerMatrixMode = 0;
  // The caller's texturing, read by BeginDraw and put back by EndDraw.
  bool CallerTexturing = false;
  bool CallerTexCoordArray = false;
  int CallerTextureBinding = 0;
  bool CallerNormalize = false;
  // Reads Filled and LastProvoking; BeginDraw does.
  void ReadPolygonState();
  bool Filled = true;  // polygons are filled on both sides
  bool LastProvoking = true;  // the last vertex of a primitive is its provoking vertex
};
