// Read-only geometry of a loaded scene, for exporters and for engines that upload it into
// renderers of their own: what the viewer draws, as indexed triangle lists, with the
// materials, bones, skin weights and tracks that go with it.
//
//   morvel::SceneGeometry geometry = morvel::GetGeometry(scene);
//   for (const morvel::ObjectGeometry& object : geometry.Objects)
//     for (const morvel::ComponentGeometry& component : object.Components) ...
//
// The triangles come out of the draw traversal that Scene::Draw runs, so they are exactly
// what is drawn: triangles, and quads, quad strips and polygons cut into triangles as
// OpenGL cuts them (a quad (a, b, c, d) into (a, b, c) and (a, c, d), a polygon into a fan
// about its first vertex), counter-clockwise seen from the front, each with the material
// in force when it was drawn. Triangles that name one vertex twice draw nothing and are
// left out.
//
// Frames follow OpenGL's conventions: a placement "translate by Location, then turn by
// Orientation" maps a point p of the component to Location + Orientation * p; matrices
// are column-major (Types.h). Nothing here throws but std::bad_alloc; the values returned
// are copies the caller owns.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "morvel/Contents.h"
#include "morvel/Types.h"

namespace morvel {

class Scene;

// The triangles of one mesh that are drawn with one material.
struct TriangleGroup {
  int Material = 0;               // index into SceneGeometry::Materials
  std::vector<uint32_t> Indices;  // three vertex numbers per triangle
};

// Vertex arrays and the triangles drawn from them. A vertex that no triangle uses may have
// a normal that is not a number.
struct MeshGeometry {
  std::vector<Vec3> Positions;
  // One per position: the normals the drawing sends.
  std::vector<Vec3> Normals;
  // One per position as the file gives them (v up the image), or empty when the drawing
  // has none for the mesh.
  std::vector<Vec2> TexCoords;
  // In the order their materials are first drawn.
  std::vector<TriangleGroup> Groups;
};

// A component of an object, placed in its parent's frame (the object, or its group).
struct ComponentGeometry {
  std::string Name;
  ComponentKind Kind = ComponentKind::Mesh;
  Vec3 Location;
  // A unit quaternion: the turn the drawing applies.
  Quat Orientation;
  // The same placement as a matrix, computed as the drawing computes it.
  Mat4 Placement;
  // In the component's own frame; empty for a group.
  MeshGeometry Mesh;
  // A group's components.
  std::vector<ComponentGeometry> Children;
};

struct ObjectGeometry {
  std::string Name;
  std::vector<ComponentGeometry> Components;
};

// A bone of a figure. Its joint sits at the parent's tip (the figure's origin for the
// root), turned by Orientation and, when posed, by its tracks; its tip lies Length along
// its own y axis.
struct BoneGeometry {
  std::string Name;
  int Parent = -1;  // index into FigureGeometry::Bones, -1 for the root
  float Length = 0;
  Quat Orientation;  // rest turn relative to the parent's tip, as a unit quaternion
  Mat4 Rest;         // the rest frame at the bone's joint, in figure space
  Mat4 InverseRest;  // the inverse of Rest, as the library computes it
};

struct BoneWeight {
  int Bone = 0;  // index into FigureGeometry::Bones
  float Weight = 0;
};

// How the library skins one vertex: with Total at least 0.01 the posed vertex is the sum
// over Influences of Weight / Total times the bone's skin matrix (posed joint frame times
// InverseRest) applied to the rest position; below that the vertex keeps its rest position
// and the influences' unscaled shares are added to it (none when Influences is empty).
// A bone may appear more than once.
struct SkinWeights {
  float Total = 0;
  std::vector<BoneWeight> Influences;
};

struct FigureGeometry {
  std::string Name;
  std::vector<BoneGeometry> Bones;  // depth-first, parents before children, root first
  // Every named object's components in figure space at rest, numbered as the library
  // numbers the skin: the order of SkinPositions.
  MeshGeometry Skin;
  // One per Skin vertex: the weights the library skins with (the file's explicit weights
  // where it gives them, else the bones' influence capsules). Empty when the figure
  // cannot be weighed; WeightError then says why.
  std::vector<SkinWeights> Weights;
  Error WeightError;
};

struct TrackKey {
  int Frame = 0;
  float Degrees = 0;
};

// One keyed joint angle of a sequence.
struct TrackGeometry {
  std::string BoneName;
  char Axis = 0;               // 'X', 'Y' or 'Z' for a track that can turn a bone
  std::vector<TrackKey> Keys;  // in file order
  // The bones it turns: every bone of that name, none when a later track of the same
  // bone and axis replaces it.
  std::vector<int> Bones;
};

struct SequenceGeometry {
  std::string Name;
  int Figure = -1;  // index into SceneGeometry::Figures, -1 when the figure is missing
  int Frames = 0;   // as the file gives it
  std::vector<TrackGeometry> Tracks;
};

struct SceneGeometry {
  // Every material the triangles refer to: the file's own, then the objects' own in
  // object order, then any the library draws with that the file does not define (the
  // modeller's default material, " -- default --", for components whose material is that
  // one or names nothing).
  std::vector<MaterialInfo> Materials;
  std::vector<ObjectGeometry> Objects;
  std::vector<FigureGeometry> Figures;
  std::vector<SequenceGeometry> Sequences;
};

// Everything above for the whole file. Weighing a figure uses the scene's skin arrays:
// what is shown and its frame are put back before the call returns.
SceneGeometry GetGeometry(Scene& scene);

// The turn of each bone of the shown sequence's figure at frame (its rest orientation,
// then its X, Y and Z tracks, sampled as posing samples them), relative to the parent's
// tip, in FigureGeometry::Bones order. Empty when no sequence is shown.
std::vector<Quat> BoneTurns(const Scene& scene, int frame);

// The skin of the shown sequence's figure as the library has posed it at the current
// frame (Scene::SetFrame), in FigureGeometry::Skin's numbering. Empty when no sequence is
// shown.
std::vector<Vec3> SkinPositions(const Scene& scene);

}  // namespace morvel
