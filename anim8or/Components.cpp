// The components' own lifetimes and vertex counts; what they do for drawing, skinning and
// resolution lives with each of those concerns.
#include "anim8or/Components.h"

// The object's own materials first, then the components that point at them: the same order
// as member destruction today, written out so that reordering the members cannot change it.
TObject3D::~TObject3D() {
  Materials.Clear();
  Components.Clear();
}

TMesh::TMesh() {
  Base.Orientation.w = 1.0f;
  Pivot.Orientation.w = 1.0f;
}

int TCustomMesh::VertexCount() const { return static_cast<int>(Vertices.size()); }

const std::vector<TVector2>& TCustomMesh::DrawnTexCoords() const {
  static const std::vector<TVector2> none;
  return none;
}

int TGroup::VertexCount() const {
  int n = 0;
  for (const auto& child : Children) n += child->VertexCount();
  return n;
}
