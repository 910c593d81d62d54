// glTF meshes from the library's vertex arrays and triangle groups.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "morvel/Geometry.h"

namespace morvel {

struct GltfBuild;

// Four joints and four weights per vertex of a MeshGeometry, for a skinned mesh.
struct GltfSkinAttributes {
  std::vector<uint16_t> Joints;
  std::vector<float> Weights;
};

// A glTF mesh holding the vertices that mesh's triangles use, in their order, with
// positions, normals, texture coordinates when mesh has them (v turned to glTF's
// top-down direction: 1 - v), skin attributes when skin is given, and one primitive per
// triangle group sharing them. Normals that are not unit length are normalised; where
// they have no direction (a vertex of degenerate faces) the normal of the first triangle
// that uses the vertex stands in, and a warning counts them. -1 when mesh has no triangle.
int GltfMesh(GltfBuild& build, const MeshGeometry& mesh, const std::string& name, const GltfSkinAttributes* skin);

}  // namespace morvel
