// A draw target that keeps what the draw traversal sends as triangles instead of drawing
// it: the one code path from the scene model to exported geometry.
#pragma once
#include <vector>

#include "anim8or/DefaultMaterial.h"
#include "anim8or/DrawTarget.h"

// The triangles one component sent with one material in force.
struct TDrawnTriangles {
  const TMaterial* Material = nullptr;  // reference
  std::vector<int> Elements;            // three array elements per triangle
};

// One component as it was drawn.
struct TDrawnComponent {
  const TCustomMesh* Component = nullptr;  // reference
  int First = 0;                           // the element of its vertex 0
  TMatrix4 Matrix;                         // the modelview matrix it was drawn under
  const TVector3* Vertices = nullptr;      // the arrays it was drawn from
  const TVector3* Normals = nullptr;
  int Count = 0;
  const TVector2* TexCoords = nullptr;  // none when the component has none
  int TexCoordCount = 0;
  std::vector<TDrawnTriangles> Parts;  // in the order their materials were first used
};

class TGeometryTarget final : public TDrawTarget {
 public:
  TMatrix4 BeginDraw() override { return IdentityMatrix(); }
  void EndDraw(const TMatrix4&) override {}
  void EnableArray(TClientArray) override {}
  void DisableArray(TClientArray) override {}
  void SetArrays(const TVector3* vertices, const TVector3* normals, int count) override;
  void SetTexCoords(const TVector2* texCoords, int count) override;
  void LoadMatrix(const TMatrix4& m) override { Modelview = m; }
  void Begin(TPrimitiveMode mode) override;
  void Element(int index) override { Sent.push_back(index); }
  void End() override;
  void EnableLighting() override {}
  void EnableLight0() override {}
  void Material(TMaterialParameter, const float*) override {}
  void BeginComponent(const TCustomMesh& component, int first) override;
  void UseMaterial(const TMaterial& material) override { Current = &material; }

  // Every component drawn, in drawing order.
  std::vector<TDrawnComponent> Components;

 private:
  void AddTriangle(int a, int b, int c);

  TMatrix4 Modelview = IdentityMatrix();
  const TVector3* Vertices = nullptr;
  const TVector3* Normals = nullptr;
  int Count = 0;
  const TVector2* TexCoords = nullptr;
  int TexCoordCount = 0;
  // The drawing applies a material before anything it draws; before that, the default.
  const TMaterial* Current = &DefaultMaterial();
  TPrimitiveMode Mode = TPrimitiveMode::Polygon;
  std::vector<int> Sent;
};
