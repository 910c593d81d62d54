// What building one glTF model carries from step to step: the model, its buffer, the
// scene's geometry and contents, the warnings, and what was made already so that every
// mesh, material and image is made once however often it is used.
#pragma once
#include <tiny_gltf.h>

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "export/GltfBuffer.h"
#include "morvel/Contents.h"
#include "morvel/Geometry.h"

namespace morvel {

// A file written beside a .gltf file (a texture image), by its name.
struct BesideFile {
  std::string Name;
  std::vector<unsigned char> Bytes;
};

// A figure's skinned mesh, made once and shared by every placement of the figure.
struct GltfFigureMesh {
  int Mesh = -1;          // -1 when the figure draws no triangle
  int InverseBinds = -1;  // -1 when the mesh is not skinned
};

// One placement of a figure: its own node for each bone.
struct GltfFigureInstance {
  int Figure = 0;
  std::vector<int> Joints;  // node per bone, in FigureGeometry::Bones order
};

struct GltfBuild {
  GltfBuild(tinygltf::Model& model, const SceneGeometry& geometry, const Contents& contents, bool embedImages)
      : Model(model), Buffer(model), Geometry(geometry), FileContents(contents), EmbedImages(embedImages) {}

  tinygltf::Model& Model;
  GltfBuffer Buffer;
  const SceneGeometry& Geometry;
  const Contents& FileContents;
  // Images go into the buffer (a .glb), or beside the .gltf file.
  bool EmbedImages;
  std::vector<std::string> Warnings;
  std::vector<BesideFile> Beside;

  std::map<std::pair<int, bool>, int> Materials;  // (material, with texture) -> glTF material
  std::map<std::string, int> Textures;            // texture name -> glTF texture, -1 if none
  std::set<std::string> MissingTextures;          // warned about already
  std::unordered_map<const ComponentGeometry*, int> ComponentMeshes;
  std::map<int, GltfFigureMesh> FigureMeshes;
  std::vector<GltfFigureInstance> FigureInstances;
};

}  // namespace morvel
