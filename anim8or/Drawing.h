// Drawing a loaded scene: what is shown (by default the skinned figure of the selected
// sequence, else the first figure at rest, else the first object). Everything is sent as
// array elements of the current client arrays, inside Begin/End pairs of quads, quad strips,
// triangles and polygons.
//
// Mesh faces name only drawn vertices of their own mesh: BuildMeshArrays makes them so while
// the file loads, and the drawing relies on that. Every element still passes
// EmitElement, which sends only the elements of the component being drawn, so a primitive
// whose parameters leave it without vertices (a sphere of zero longitude) sends nothing.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "GLTypes/VectorTypes.h"

class TAni8File;
class TBaseObject;
class TBone;
class TCustomMesh;
class TDrawTarget;
class TMaterial;
class TNamedObject;
class TObject3D;
class TScene;
class TSingleMesh;
struct TMaterialDef;
struct TRenderContext;

// What a draw shows: an object, a figure at rest, the posed figure of a sequence, or the
// elements of a scene chunk. Index counts within the kind's list in the file.
enum class TShownKind { Nothing, Object, Figure, Sequence, Scene };
struct TShown {
  TShownKind Kind = TShownKind::Nothing;
  int Index = 0;
  bool operator==(const TShown&) const = default;
};

// What the file shows unless told otherwise: the selected sequence when its skin arrays
// hold vertices, else the first figure, else the first object, else nothing.
TShown DefaultShown(const TAni8File& file);
// Draws shown through target, starting from the caller's modelview matrix as the target
// reports it; afterwards both client arrays are disabled and the caller's modelview
// matrix and matrix mode are back. An index outside its list draws nothing; a sequence
// draws the skin arrays only when it is the selected one (SelectSequence, SetFrame).
void DrawShown(TAni8File& file, const TShown& shown, TDrawTarget& target);
// Draws shown into the OpenGL context current on this thread.
void DrawShown(TAni8File& file, const TShown& shown);
// DrawShown of DefaultShown.
void RenderScene(TAni8File& file, TDrawTarget& target);
void RenderScene(TAni8File& file);

// A scene chunk: each element pushes, moves to its location, turns by its orientation,
// scales by its scale, draws its object (RenderObject) or its figure at rest (RenderBone)
// and pops. Elements that name nothing draw nothing.
void RenderSceneElements(TRenderContext& rc, const TScene& scene);

// Rest-pose figure. A bone pushes, turns by its orientation, places and draws its named
// objects one after another (each placement stays in force for what follows on the bone;
// a named object's scale applies to its own object only, inside its placement), moves to
// its tip, draws its children and pops.
void RenderBone(TRenderContext& rc, TBone& bone);
void RenderNamedObject(TRenderContext& rc, TNamedObject& named);
void RenderObject(TRenderContext& rc, TObject3D& object);
// Places by the component's Base: translate by the origin, then rotate.
void ApplyBase(TRenderContext& rc, TBaseObject& component);

// Skinned figure: the shared arrays already hold figure-space vertices, so no matrix is
// touched; each named object's components follow one another from its FirstVertex.
void DrawSkin(TRenderContext& rc, TBone& bone);
void DrawSkinNamedObject(TRenderContext& rc, TNamedObject& named);
void DrawObjectPrimitives(TRenderContext& rc, TObject3D& object, int first);

// Points the target's arrays at vertices and normals (as many elements as both have).
void SetDrawArrays(TRenderContext& rc, const std::vector<TVector3>& vertices,
                   const std::vector<TVector3>& normals);
// The same with texture coordinates, used only when there is one for every element.
void SetDrawArrays(TRenderContext& rc, const std::vector<TVector3>& vertices, const std::vector<TVector3>& normals,
                   const std::vector<TVector2>& texCoords);
// The component about to emit owns elements [first, first + its vertex count) of the
// current arrays; the target learns which component that is.
void SetElementRange(TRenderContext& rc, const TCustomMesh& component, int first);
// Sends element v if it belongs to the current component and lies in the current arrays.
void EmitElement(TRenderContext& rc, int64_t v);
// One polygon of a face's drawn vertices in reverse order, offset by first.
void DrawFace(TRenderContext& rc, std::span<const int32_t> vertices, int first);

// Colour * Factor / 255 per channel, alpha 1.
std::array<float, 4> ColorToRGBA(const TMaterialDef& c);
// Lighting and light 0 on, the diffuse texture when the arrays have texture coordinates
// (else none), then the ambient, diffuse, specular and emission colours for front and back
// faces; a textured diffuse colour is white at the diffuse factor, so the image shows as it is.
void ApplyMaterial(TRenderContext& rc, const TMaterial& material);
// A cube, sphere or cylinder: its material if it has one, else the default material.
void ApplyPrimitiveMaterial(TRenderContext& rc, const TSingleMesh& primitive);
