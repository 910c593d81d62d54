// What a loaded file holds, as plain values.
#pragma once
#include <string>
#include <vector>

#include "morvel/Types.h"

namespace morvel {

enum class ComponentKind { Cube, Sphere, Cylinder, Mesh, Subdivision, Group };
// "cube", "sphere", "cylinder", "mesh", "subdivision" or "group".
std::string_view KindName(ComponentKind kind);

struct ComponentInfo {
  std::string Name;
  ComponentKind Kind = ComponentKind::Mesh;
  // Faces and Triangles count what the drawing sends: quads and polygons of three or
  // more vertices, and the triangles they make. A group's counts include its children's.
  int Points = 0;     // distinct points (a mesh's points; a primitive's tessellated points)
  int Faces = 0;      // polygons
  int Vertices = 0;   // drawn vertices (corners that differ in normal are separate)
  int Triangles = 0;  // what the faces make when cut into triangles
  std::vector<ComponentInfo> Children;  // a group's components
};

struct ObjectInfo {
  std::string Name;
  std::vector<ComponentInfo> Components;
};

struct FigureInfo {
  std::string Name;
  int Bones = 0;
};

struct SequenceInfo {
  std::string Name;
  std::string Figure;
  int Frames = 0;
};

struct ElementInfo {
  enum class Kind { Object, Figure };
  Kind What = Kind::Object;
  std::string Name;
  std::string Target;     // the object or figure shown
  bool Resolved = false;  // whether Target names one
  Vec3 Location;
  Quat Orientation;
  float Scale = 1;
};

struct SceneInfo {
  std::string Name;
  int Frames = 0;
  std::vector<ElementInfo> Elements;
};

// Colours are RGBA in 0..1, as drawn (colour times factor).
struct Color {
  float R = 0, G = 0, B = 0, A = 1;
};

struct MaterialInfo {
  std::string Name;
  std::string Object;  // the object that defines it, empty for the file's own materials
  Color Ambient, Diffuse, Specular, Emissive;
  float Alpha = 1;  // the surface's alpha over 255, clamped to 0..1 (1, opaque, when the file gives none)
  float Brilliance = 0, Phong = 0, PhongSize = 0;
  std::string DiffuseTexture;  // texture name, empty when none
  float DiffuseFactor = 0;     // the diffuse factor alone: a diffuse texture is drawn times it
};

struct TextureInfo {
  std::string Name;
  std::string File;      // as written in the file, its escapes undone (C:\x.png for "C:\\x.png")
  // The image file found for it, empty when not found: a relative path is taken from the
  // .an8 file's folder; an absolute path that is not there (C:\..., Z:\home\...) is looked
  // for by its base name beside the .an8 file.
  std::string Resolved;
  bool Found = false;
};

struct Contents {
  std::string Version;  // header version, empty when the file has none
  float FrameRate = 24;
  std::vector<ObjectInfo> Objects;
  std::vector<FigureInfo> Figures;
  std::vector<SequenceInfo> Sequences;
  std::vector<SceneInfo> Scenes;
  std::vector<MaterialInfo> Materials;
  std::vector<TextureInfo> Textures;
};

}  // namespace morvel
