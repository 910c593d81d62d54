// Constructors, destructors (in the scene's freeing order) and vertex counts.
#include "anim8or/Ani8File.h"
#include "anim8or/LoadErrors.h"

void TVertexBudget::Take(int64_t count) {
  // Comparing with Limit - UsedEntries avoids overflowing UsedEntries + count. With Limit 100 and
  // 90 used, 10 is taken and 11 raises, leaving the count unchanged.
  if (count < 0 || count > Limit - UsedEntries) throw ELimitExceeded("scene exceeds the vertex limit");
  UsedEntries += count;
}

// Nothing is checked here; the caller gives back only what it took.
void TVertexBudget::Release(int64_t count) { UsedEntries -= count; }

TAni8File::TAni8File() = default;

TAni8File::~TAni8File() { ReleaseAll(); }

void TAni8File::ReleaseAll() {
  Objects.Clear();
  Figures.Clear();
  Textures.Clear();
  Sequences.Clear();
  Scenes.Clear();
  Materials.Clear();
  // Reset after Sequences is cleared, so it does not point into freed sequences.
  Sequence = nullptr;
  // Swapping with an empty vector frees the capacity too, which clear would keep.
  std::vector<TVector3>().swap(Vertices);
  std::vector<TVector3>().swap(Normals);
  std::vector<TPointWeights>().swap(Weights);
  std::vector<TVector2>().swap(TexCoords);
}

TObject3D::~TObject3D() {
  Materials.Clear();
  Components.Clear();
}

TMesh::TMesh() {
  Base.Orientation.w = 1.0f;
  Pivot.Orientation.w = 1.0f;
}

TMesh::~TMesh() {
  Faces.Clear();
  MaterialList.clear();
}

TGroup::~TGroup() { Children.Clear(); }

TBone::TBone() { Orientation.w = 1.0f; }

TBone::~TBone() {
  NamedObjects.Clear();
  Children.Clear();
}

TNamedObject::~TNamedObject() { WeightedBy.Clear(); }

TFigure::~TFigure() { Root.reset(); }

TSequence::~TSequence() { JointAngles.Clear(); }

TAngle::~TAngle() { Keys.Clear(); }

int TCustomMesh::VertexCount() const { return static_cast<int>(Vertices.size()); }

const std::vector<TVector2>& TCustomMesh::DrawnTexCoords() const {
  // The same empty vector for every mesh; SetElementRange then draws such components untextured.
  static const std::vector<TVector2> none;
  return none;
}

int TGroup::VertexCount() const {
  int n = 0;
  for (const auto& child : Children) n += child->VertexCount();
  return n;
}
