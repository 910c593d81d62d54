// Constructors, destructors (in the scene's freeing order) and vertex counts.
#include "anim8or/Ani8File.h"
#include "anim8or/LoadErrors.h"

void TVertexBudget::Take(int64_t count) {
  if (count < 0 || count > Limit - UsedEntries) throw ELimitExceeded("scene exceeds the vertex limit");
  UsedEntries += count;
}

void TVertexBudget::Release(int64_t count) { UsedEntries -= count; }

TAni8File::TAni8File() = default;

// Member destruction would free the lists in reverse declaration order, and a constructor
// that throws never runs this destructor: both paths call ReleaseAll instead, so a scene,
// loaded or half loaded, is always freed in one order: objects, figures, textures,
// sequences, scenes, the file's materials, then the skin arrays.
TAni8File::~TAni8File() { ReleaseAll(); }

void TAni8File::ReleaseAll() {
  Objects.Clear();
  Figures.Clear();
  Textures.Clear();
  Sequences.Clear();
  Scenes.Clear();
  Materials.Clear();
  Sequence = nullptr;
  std::vector<TVector3>().swap(Vertices);
  std::vector<TVector3>().swap(Normals);
  std::vector<TPointWeights>().swap(Weights);
}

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

// Faces and the material list before the other arrays, which member destruction would free
// first.
TMesh::~TMesh() {
  Faces.Clear();
  MaterialList.clear();
}

TBone::TBone() { Orientation.w = 1.0f; }

// Named objects before child bones, so a tree is freed in preorder, as it was read; member
// destruction would free the children first.
TBone::~TBone() {
  NamedObjects.Clear();
  Children.Clear();
}

// The links before the weights that index them; member destruction would free the weights
// first.
TNamedObject::~TNamedObject() { WeightedBy.Clear(); }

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
