#include "anim8or/MeshArrays.h"

#include <bit>
#include <cstdint>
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

struct TVertexKeyHash {
  size_t operator()(const TVertexKey& k) const {
    uint64_t h = uint32_t(k.Point);
    for (const uint32_t b : k.Bits) h = (h ^ b) * 0x100000001b3ull + (h >> 29);
    return static_cast<size_t>(h);
  }
};

// Whether some corner has no normal of the file's and needs one computed.
bool NeedsComputedNormals(const TMesh& mesh) {
  if (mesh.FileNormals.empty()) return !mesh.Faces.Empty();
  for (const auto& face : mesh.Faces)
    if (face->Normals.size() < face->Points.size()) return true;
  return false;
}
}  // namespace

void CheckMesh(const TMesh& mesh) {
  const size_t points = mesh.Points.size(), normals = mesh.FileNormals.size(), texcoords = mesh.TexCoords.size();
  for (const auto& face : mesh.Faces) {
    if (face->Points.size() < 3) throw std::runtime_error("a face has fewer than three points");
    for (const int32_t p : face->Points)
      if (!Names(p, points)) throw std::runtime_error("a face names a point outside its mesh");
    if (normals != 0) {
      if (face->FaceNormal != -1 && !Names(face->FaceNormal, normals))
        throw std::runtime_error("a face names a face normal outside its mesh");
      for (const int32_t n : face->Normals)
        if (!Names(n, normals)) throw std::runtime_error("a face names a normal outside its mesh");
    }
    if (texcoords != 0)
      for (const int32_t t : face->TexCoords)
        if (!Names(t, texcoords)) throw std::runtime_error("a face names a texture coordinate outside its mesh");
  }
  for (const TCrease& c : mesh.Creases)
    if (!Names(c.A, points) || !Names(c.B, points)) throw std::runtime_error("a crease names a point outside its mesh");
}

void BuildMeshArrays(TMesh& mesh, TVertexBudget& budget) {
  CheckMesh(mesh);
  std::vector<TVector3> computed;
  if (NeedsComputedNormals(mesh)) computed = CornerNormals(mesh, FaceNormals(mesh));

  const size_t n = mesh.Points.size();
  const bool textured = !mesh.TexCoords.empty();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  mesh.Vertices = mesh.Points;
  mesh.Normals.assign(n, TVector3{nan, nan, nan});
  mesh.VertexPoints.resize(n);
  for (size_t i = 0; i < n; ++i) mesh.VertexPoints[i] = static_cast<int32_t>(i);
  mesh.VertexTexCoords.assign(textured ? n : 0, TVector2{});
  std::vector<bool> claimed(n, false);
  std::unordered_map<TVertexKey, int32_t, TVertexKeyHash> added;

  size_t corner = 0;
  for (const auto& face : mesh.Faces) {
    face->Vertices.clear();
    face->Vertices.reserve(face->Points.size());
    for (size_t i = 0; i < face->Points.size(); ++i, ++corner) {
      const int32_t p = face->Points[i];
      const size_t at = static_cast<size_t>(p);
      const TVector3 normal = i < face->Normals.size() && !mesh.FileNormals.empty()
                                  ? mesh.FileNormals[static_cast<size_t>(face->Normals[i])]
                                  : computed[corner];
      const TVector2 texcoord =
          textured && i < face->TexCoords.size() ? mesh.TexCoords[static_cast<size_t>(face->TexCoords[i])] : TVector2{};
      const TVertexKey key(p, normal, texcoord);
      int32_t v = p;
      if (!claimed[at]) {
        claimed[at] = true;
        mesh.Normals[at] = normal;
        if (textured) mesh.VertexTexCoords[at] = texcoord;
      } else if (!(key == TVertexKey(p, mesh.Normals[at], textured ? mesh.VertexTexCoords[at] : TVector2{}))) {
        const auto [found, isNew] = added.try_emplace(key, static_cast<int32_t>(mesh.Vertices.size()));
        if (isNew) {
          budget.Take(1);
          mesh.Vertices.push_back(mesh.Points[at]);
          mesh.Normals.push_back(normal);
          mesh.VertexPoints.push_back(p);
          if (textured) mesh.VertexTexCoords.push_back(texcoord);
        }
        v = found->second;
      }
      face->Vertices.push_back(v);
    }
  }
}
