// Converting a loaded scene to glTF 2.0, through tinygltf.
//
//   morvel::ExportResult result = morvel::ExportGltf(scene, "robot.glb", morvel::GltfContainer::Binary, {});
//   for (const std::string& warning : result.Warnings) std::cerr << warning << "\n";
//   if (!result) std::cerr << result.Error.Message << "\n";
//
// What the model holds:
// - each object a node tree: a node per component at its placement, groups nested, each
//   component's mesh with positions, the normals the viewer draws and texture coordinates
//   where the file has them, one primitive per material (GltfObjects.h, GltfMeshes.h);
// - materials in metallic-roughness, with base-colour textures whose image file is found
//   (GltfMaterials.h);
// - each figure a skinned mesh whose joints are its bones (GltfFigures.h);
// - each sequence an animation keyed at every frame (GltfAnimations.h);
// - scenes: each scene chunk of the file a glTF scene with its object and figure elements
//   at their placements, followed by a scene of its own for every object and figure that
//   no scene chunk places; in a file without scene chunks, first a scene of what the scene
//   shows (after a load: what the viewer shows first), then one for every other object and
//   figure. The first scene is the default.
// Not carried over: cameras, lights, backgrounds and the rest of a scene chunk beyond its
// elements' placements, a figure element's own controller tracks, the smoothing of
// subdivision components (they are their control meshes, as drawn), and what
// GltfMaterials.h and GltfFigures.h list.
//
// Nothing here throws but std::bad_alloc. Whatever cannot be carried over is said in the
// warnings; the library never prints them.
#pragma once
#include <string>
#include <vector>

#include "morvel/Types.h"

namespace morvel {

class Scene;

// .gltf (JSON, its buffer in a .bin file beside it, texture images copied beside it) or
// .glb (one binary file holding everything).
enum class GltfContainer { Json, Binary };

struct ExportOptions {
  std::string Only;       // an object, figure, sequence or scene by name; empty for all
  bool Animation = true;  // false leaves the sequences out
};

struct ExportResult {
  morvel::Error Error;                // Kind None when the conversion succeeded
  std::vector<std::string> Warnings;  // one line each, for people
  explicit operator bool() const { return Error.Kind == ErrorKind::None; }
};

// The container that path's extension names (.gltf or .glb, in any case); false for any
// other extension.
bool ContainerOf(const std::string& path, GltfContainer& container);

// Converts scene into the bytes of a .glb file.
ExportResult ExportGlb(Scene& scene, const ExportOptions& options, std::vector<unsigned char>& bytes);

// Converts scene and writes it to path; a .gltf file's buffer goes to a .bin file beside
// it, named after it. Every file is written under a temporary name in path's folder and
// renamed when complete, so a failed conversion leaves no partial file behind.
ExportResult ExportGltf(Scene& scene, const std::string& path, GltfContainer container, const ExportOptions& options);

}  // namespace morvel
