#include "anim8or/MeshArrays.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "anim8or/Components.h"
#include "anim8or/MeshNormals.h"
#include "anim8or/VertexBudget.h"

namespace {
bool Names(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// A drawn vertex as the bits of what it is made of: equal bits, one vertex.
struct TVertexKey {
  int32_t Point;
  uint32_t Bits[5];  // the normal's x, y, z, then the texture coordinate's u, v

  TVertexKey(int32_t point, const TVector3& n, const TVector2& t)
      : Point(point),
        Bits{std::bit_cast<uint32_t>(n.x), std::bit_cast<uint32_t>(n.y), std::bit_cast<uint32_t>(n.z),
             std::bit_cast<uint32_t>(t.u), std::bit_cast<uint32_t>(t.v)} {}
  bool operator==(const TVertexKey&) const = default;
};

// Whether two parts of drawn vertices are equal as the vertex key compares them.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

struct TVertexKeyHash {
  size_t operator()(const TVertexKey& k) const {
    uint64_t h = uint32_t(k.Point);
    for (const uint32_t b : k.Bits) h = (h ^ b) * 0x100000001b3ull + (h >> 29);
    return static_cast<size_t>(h);
  }
};

// Whether some corner has no normal of the file's and needs one computed.
bool NeedsComputedNormals(const TMesh& mesh) {
  if (mesh.FileNormals.empty()) return mesh.FaceCount() != 0;
  for (size_t f = 0; f < mesh.FaceCount(); ++f)
    if (!mesh.HasNormalIndices(f)) return true;
  return false;
}

void Release(std::vector<int32_t>& list) { std::vector<int32_t>().swap(list); }

// Gives back a list's spare room where that is worth a copy of the list: where it is more
// than an eighth of it.
template <typename T>
void Fit(std::vector<T>& list) {
  if (list.capacity() - list.size() > list.capacity() / 8) list.shrink_to_fit();
}

// Indices into a chunk the mesh lacks are never used, and the lists grown as read give
// back their spare room: the faces of a large mesh are most of what it holds.
void FitFaces(TMesh& mesh) {
  if (mesh.FileNormals.empty()) {
    Release(mesh.FaceNormalIndices);
    Release(mesh.FaceNormal);
  }
  if (mesh.TexCoords.empty()) Release(mesh.FaceTexCoordIndices);
  Fit(mesh.FaceStart);
  for (auto* list : {&mesh.FacePoints, &mesh.FaceNormalIndices, &mesh.FaceTexCoordIndices, &mesh.FaceFlags,
                     &mesh.FaceMaterials, &mesh.FaceNormal})
    Fit(*list);
}
}  // namespace

void CheckMesh(const TMesh& mesh) {
  const size_t points = mesh.PointCount, normals = mesh.FileNormals.size(), texcoords = mesh.TexCoords.size();
  for (size_t f = 0; f < mesh.FaceCount(); ++f) {
    const size_t start = mesh.FaceStart[f], end = mesh.FaceStart[f + 1];
    if (end - start < 3) throw std::runtime_error("a face has fewer than three points");
    for (size_t c = start; c < end; ++c)
      if (!Names(mesh.FacePoints[c], points)) throw std::runtime_error("a face names a point outside its mesh");
    if (normals != 0) {
      if (!mesh.FaceNormal.empty() && mesh.FaceNormal[f] != -1 && !Names(mesh.FaceNormal[f], normals))
        throw std::runtime_error("a face names a face normal outside its mesh");
      if (mesh.HasNormalIndices(f))
        for (size_t c = start; c < end; ++c)
          if (!Names(mesh.FaceNormalIndices[c], normals))
            throw std::runtime_error("a face names a normal outside its mesh");
    }
    if (texcoords != 0 && mesh.HasTexCoordIndices(f))
      for (size_t c = start; c < end; ++c)
        if (!Names(mesh.FaceTexCoordIndices[c], texcoords))
          throw std::runtime_error("a face names a texture coordinate outside its mesh");
  }
  for (const TCrease& c : mesh.Creases)
    if (!Names(c.A, points) || !Names(c.B, points)) throw std::runtime_error("a crease names a point outside its mesh");
}

void BuildMeshArrays(TMesh& mesh, TVertexBudget& budget) {
  CheckMesh(mesh);
  // The arrays kept come first and the lists let go last, so that the working memory of
  // the normals is given back whole rather than left as holes between what stays.
  const size_t n = mesh.PointCount;
  const bool textured = !mesh.TexCoords.empty();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  mesh.Vertices.resize(n);  // a mesh built again drops the vertices it added before
  mesh.Normals.assign(n, TVector3{nan, nan, nan});
  mesh.VertexPoints.resize(n);
  for (size_t i = 0; i < n; ++i) mesh.VertexPoints[i] = static_cast<int32_t>(i);
  mesh.VertexTexCoords.assign(textured ? n : 0, TVector2{});
  mesh.FaceVertices.clear();
  TCornerNormals computed;
  if (NeedsComputedNormals(mesh)) computed = CornerNormals(mesh);
  std::vector<bool> claimed(n, false);
  std::unordered_map<TVertexKey, int32_t, TVertexKeyHash> added;

  // FaceVertices is written from the first corner that draws another vertex than its point.
  bool split = false;
  const size_t corners = mesh.FacePoints.size();
  for (size_t f = 0; f < mesh.FaceCount(); ++f) {
    const bool fileNormals = !mesh.FileNormals.empty() && mesh.HasNormalIndices(f);
    const bool faceTexCoords = textured && mesh.HasTexCoordIndices(f);
    for (size_t c = mesh.FaceStart[f]; c < mesh.FaceStart[f + 1]; ++c) {
      const int32_t p = mesh.FacePoints[c];
      const size_t at = static_cast<size_t>(p);
      const TVector3 normal =
          fileNormals ? mesh.FileNormals[static_cast<size_t>(mesh.FaceNormalIndices[c])] : computed[c];
      const TVector2 texcoord =
          faceTexCoords ? mesh.TexCoords[static_cast<size_t>(mesh.FaceTexCoordIndices[c])] : TVector2{};
      int32_t v = p;
      if (!claimed[at]) {
        claimed[at] = true;
        mesh.Normals[at] = normal;
        if (textured) mesh.VertexTexCoords[at] = texcoord;
      } else if (!SameBits(normal, mesh.Normals[at]) || (textured && !SameBits(texcoord, mesh.VertexTexCoords[at]))) {
        const TVertexKey key(p, normal, texcoord);
        const auto [found, isNew] = added.try_emplace(key, static_cast<int32_t>(mesh.Vertices.size()));
        if (isNew) {
          budget.Take(1);
          const TVector3 position = mesh.Vertices[at];
          mesh.Vertices.push_back(position);
          mesh.Normals.push_back(normal);
          mesh.VertexPoints.push_back(p);
          if (textured) mesh.VertexTexCoords.push_back(texcoord);
        }
        v = found->second;
      }
      if (v != p && !split) {
        split = true;
        mesh.FaceVertices.reserve(corners);
        mesh.FaceVertices.assign(mesh.FacePoints.begin(), mesh.FacePoints.begin() + static_cast<std::ptrdiff_t>(c));
      }
      if (split) mesh.FaceVertices.push_back(v);
    }
  }
  FitFaces(mesh);
  // Vertices added after the points left the arrays room to grow into.
  Fit(mesh.Vertices);
  Fit(mesh.Normals);
  Fit(mesh.VertexPoints);
  Fit(mesh.VertexTexCoords);
}
