/*
 * Turns one MeshGeometry into a glTF mesh in three passes. Renumber keeps only the vertices that
 * some triangle uses. A copying loop gathers their positions, normals, texture coordinates and
 * skin attributes under the new numbers, and a pass over the triangles supplies the normals that
 * have no direction. The vertex attributes are added to build.Buffer once and shared by every
 * primitive; each triangle group gets only its own index accessor and material.
 */
#include "export/GltfMeshes.h"

#include <cmath>

#include "export/GltfBuild.h"
#include "export/GltfMaterials.h"

namespace morvel {
namespace {
// Marks a vertex that no triangle uses; real new numbers stay below Positions.size().
constexpr uint32_t kUnused = UINT32_MAX;

bool Finite(const Vec3& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

// The unit vector along v, or false when v has no direction.
bool Unit(const Vec3& v, Vec3& unit) {
  if (!Finite(v)) return false;
  // Summed in double so that the square of a large component, such as 1e20, does not overflow
  // float.
  const double length = std::sqrt(double(v.X) * v.X + double(v.Y) * v.Y + double(v.Z) * v.Z);
  // !(length > 0) also rejects NaN.
  if (!(length > 0) || !std::isfinite(length)) return false;
  unit = {static_cast<float>(v.X / length), static_cast<float>(v.Y / length), static_cast<float>(v.Z / length)};
  return true;
}

Vec3 FaceNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  const double ux = double(b.X) - a.X, uy = double(b.Y) - a.Y, uz = double(b.Z) - a.Z;
  const double vx = double(c.X) - a.X, vy = double(c.Y) - a.Y, vz = double(c.Z) - a.Z;
  const Vec3 cross{static_cast<float>(uy * vz - uz * vy), static_cast<float>(uz * vx - ux * vz),
                   static_cast<float>(ux * vy - uy * vx)};
  // When the corners are collinear, the cross product is zero, Unit fails and +Z is left as the
  // normal; non-finite corners give +Z the same way.
  Vec3 unit{0, 0, 1};
  Unit(cross, unit);
  return unit;
}

// New numbers for the vertices the triangles use, in their order; kUnused for the others.
std::vector<uint32_t> Renumber(const MeshGeometry& mesh, uint32_t& used) {
  std::vector<uint32_t> numbers(mesh.Positions.size(), kUnused);
  for (const TriangleGroup& group : mesh.Groups)
    for (const uint32_t i : group.Indices) numbers.at(i) = 0;
  used = 0;
  // Numbers rise with the original index, so vertex order is kept: with five positions and
  // triangles using 4, 1 and 3, the result is {unused, 0, unused, 1, 2} and used is 3.
  for (uint32_t& n : numbers)
    if (n != kUnused) n = used++;
  return numbers;
}
}  // namespace

int GltfMesh(GltfBuild& build, const MeshGeometry& mesh, const std::string& name, const GltfSkinAttributes* skin) {
  uint32_t count = 0;
  const std::vector<uint32_t> numbers = Renumber(mesh, count);
  if (count == 0) return -1;

  std::vector<Vec3> normals(count);
  std::vector<bool> directed(count, false);
  std::vector<float> positions, texcoords, weights;
  std::vector<uint16_t> joints;
  // Texture coordinates count only when there is one per position; otherwise the mesh gets none,
  // and its materials get the untextured version.
  const bool hasTexCoords = mesh.TexCoords.size() == mesh.Positions.size();
  int misplaced = 0;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const uint32_t n = numbers[i];
    if (n == kUnused) continue;
    Vec3 p = mesh.Positions[i];
    if (!Finite(p)) {
      p = {};
      ++misplaced;
    }
    positions.insert(positions.end(), {p.X, p.Y, p.Z});
    // A vertex beyond the normals array, or one with a zero or non-finite normal, stays undirected
    // until the triangle pass.
    if (i < mesh.Normals.size()) directed[n] = Unit(mesh.Normals[i], normals[n]);
    if (hasTexCoords) {
      const Vec2& t = mesh.TexCoords[i];
      texcoords.insert(texcoords.end(), {std::isfinite(t.U) ? t.U : 0, std::isfinite(t.V) ? 1 - t.V : 0});
    }
    if (skin) {
      // Skin entries are read by the library's vertex index i, four per vertex, so each skin array
      // must hold at least 4 * Positions.size() entries.
      joints.insert(joints.end(), skin->Joints.begin() + long(4 * i), skin->Joints.begin() + long(4 * i + 4));
      weights.insert(weights.end(), skin->Weights.begin() + long(4 * i), skin->Weights.begin() + long(4 * i + 4));
    }
  }
  int undirected = 0;
  for (const TriangleGroup& group : mesh.Groups)
    for (size_t t = 0; t + 2 < group.Indices.size(); t += 3) {
      const uint32_t* corner = &group.Indices[t];
      for (int k = 0; k < 3; ++k) {
        const uint32_t n = numbers[corner[k]];
        // The first triangle that reaches an undirected vertex sets its normal, and directed then
        // stops later triangles from replacing it.
        if (directed[n]) continue;
        normals[n] = FaceNormal(mesh.Positions[corner[0]], mesh.Positions[corner[1]], mesh.Positions[corner[2]]);
        directed[n] = true;
        // Counts vertices, not triangles.
        ++undirected;
      }
    }
  if (misplaced)
    build.Warnings.push_back(name + ": " + std::to_string(misplaced) +
                             " positions that are not numbers put at the origin");
  if (undirected)
    build.Warnings.push_back(name + ": " + std::to_string(undirected) +
                             " normals without a direction replaced by their triangle's normal");

  std::vector<float> normalValues;
  normalValues.reserve(3 * size_t(count));
  for (const Vec3& n : normals) normalValues.insert(normalValues.end(), {n.X, n.Y, n.Z});

  GltfBuffer& buffer = build.Buffer;
  tinygltf::Primitive shared;
  shared.mode = TINYGLTF_MODE_TRIANGLES;
  shared.attributes["POSITION"] = buffer.AddFloats(positions, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
  shared.attributes["NORMAL"] = buffer.AddFloats(normalValues, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, false);
  if (hasTexCoords)
    shared.attributes["TEXCOORD_0"] =
        buffer.AddFloats(texcoords, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER, false);
  if (skin) {
    shared.attributes["JOINTS_0"] = buffer.AddJoints(joints);
    shared.attributes["WEIGHTS_0"] = buffer.AddFloats(weights, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER, false);
  }

  tinygltf::Mesh result;
  result.name = name;
  for (const TriangleGroup& group : mesh.Groups) {
    if (group.Indices.size() < 3) continue;
    // Indices past the last whole triangle are dropped: seven indices give six.
    std::vector<uint32_t> indices(group.Indices.size() / 3 * 3);
    for (size_t k = 0; k < indices.size(); ++k) indices[k] = numbers[group.Indices[k]];
    tinygltf::Primitive primitive = shared;
    primitive.indices = buffer.AddIndices(indices);
    // hasTexCoords selects the textured or the untextured version of the group's material.
    primitive.material = GltfMaterial(build, group.Material, hasTexCoords);
    result.primitives.push_back(std::move(primitive));
  }
  build.Model.meshes.push_back(std::move(result));
  return static_cast<int>(build.Model.meshes.size()) - 1;
}

}  // namespace morvel
