// A draw target that measures what a draw sends instead of drawing it: the box around the
// vertices actually emitted, in the space the draw starts from, and the polygons and
// triangles they make. Measuring through the draw traversal means the numbers cover
// exactly what is drawn.
#pragma once
#include <cstdint>

#include "anim8or/DrawTarget.h"

class TMeasuringTarget final : public TDrawTarget {
 public:
  // Reports the identity as the caller's matrix, so the box is in the draw's own space.
  TMatrix4 BeginDraw() override;
  void EndDraw(const TMatrix4& callerModelview) override;
  void EnableArray(TClientArray array) override;
  void DisableArray(TClientArray array) override;
  void SetArrays(const TVector3* vertices, const TVector3* normals, int count) override;
  void LoadMatrix(const TMatrix4& m) override;
  void Begin(TPrimitiveMode mode) override;
  void Element(int index) override;
  void End() override;
  void EnableLighting() override;
  void EnableLight0() override;
  void Material(TMaterialParameter parameter, const float rgba[4]) override;

  // The box around every emitted vertex with finite coordinates; Empty until there is one.
  bool Empty = true;
  TVector3 Min, Max;
  // Triangles, quads, strip quads and polygons of three or more vertices, and the triangles
  // they make.
  int64_t Faces = 0;
  int64_t Triangles = 0;

 private:
  TMatrix4 Modelview = IdentityMatrix();
  const TVector3* Vertices = nullptr;
  TPrimitiveMode Mode = TPrimitiveMode::Polygon;
  int64_t PrimitiveElements = 0;
};
