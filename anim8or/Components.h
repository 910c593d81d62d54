// Objects and their components: primitives, meshes and groups.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "GLTypes/VectorTypes.h"
#include "anim8or/Materials.h"
#include "anim8or/NameIndex.h"
#include "anim8or/ObjectList.h"

class TAni8File;
class TMatrixStack;
class TNamedWeighing;
class TObject3D;
struct TRenderContext;

// Abstract component of an object; the six operations are the component's whole
// behaviour for drawing, skinning and resolution.
class TBaseObject {
 public:
  virtual ~TBaseObject() = default;

  std::string Name;
  TPlacement Base;

  // Draws the component with its own arrays, in its own placement.
  virtual void Render(TRenderContext& rc) = 0;
  // Writes skinned positions (NormalPass false) or normals (true) into the file's shared
  // arrays from first on; returns the number of vertices covered.
  virtual int Deform(TAni8File& file, int first, bool NormalPass, TMatrixStack& stack) = 0;
  // Emits the component's primitives from the current arrays with indices offset by
  // first; returns first plus the component's vertex count.
  virtual int DrawPrimitives(TRenderContext& rc, int first) = 0;
  // Looks up the component's materials by name, the owner's own materials first, then
  // file's.
  virtual void ResolveMaterials(TAni8File& file, TObject3D* owner) = 0;
  // Adds the bone weights of the named object being weighed to the component's vertices
  // from first on; returns the number of vertices covered.
  virtual int AccumulateWeights(TAni8File& file, int first, const TNamedWeighing& weighing) = 0;
  virtual int VertexCount() const = 0;
};

// A component with its own vertex and normal arrays (equal in length once read).
class TCustomMesh : public TBaseObject {
 public:
  std::vector<TVector3> Vertices;
  std::vector<TVector3> Normals;

  void Render(TRenderContext& rc) override;
  int Deform(TAni8File& file, int first, bool NormalPass, TMatrixStack& stack) override;
  // Weighs by the influence capsules of the links' bones, link by link.
  int AccumulateWeights(TAni8File& file, int first, const TNamedWeighing& weighing) override;
  int VertexCount() const override;
  // One texture coordinate per drawn vertex, or none: only meshes have them.
  virtual const std::vector<TVector2>& DrawnTexCoords() const;
  // Emits the quads of one face grid of A columns and N rows; v advances by (N+1)(A+1).
  void EmitQuadGrid(TRenderContext& rc, int& v, int A, int N);
};

// A component drawn with one material.
class TSingleMesh : public TCustomMesh {
 public:
  std::string MaterialName;
  TMaterial* Material = nullptr;  // reference

  void ResolveMaterials(TAni8File& file, TObject3D* owner) override;
};

class TCube : public TSingleMesh {
 public:
  TVector3 Scale;
  int32_t Divisions[3] = {0, 0, 0};

  int DrawPrimitives(TRenderContext& rc, int first) override;
};

class TSphere : public TSingleMesh {
 public:
  float Diameter = 0;
  int32_t Longitude = 0;
  int32_t Latitude = 0;
  int32_t Geodesic = -1;  // the subdivision of a geodesic sphere; -1 for a longitude-latitude one

  int DrawPrimitives(TRenderContext& rc, int first) override;
};

class TCylinder : public TSingleMesh {
 public:
  float Length = 0;
  float Diameter = 0;
  float TopDiameter = 0;  // the diameter at the far end (at Length)
  int32_t Longitude = 0;
  int32_t Latitude = 0;
  bool CapStart = false;  // a cap exists only where the file has its chunk
  bool CapEnd = false;

  int DrawPrimitives(TRenderContext& rc, int first) override;
};

// One face of a mesh: its entries of the mesh's flat face arrays. Normals and TexCoords are
// empty unless the face's flags give its corners those indices and the mesh holds them.
struct TFaceView {
  int32_t Flags = 0;
  int32_t Material = 0;
  int32_t Normal = -1;                 // index into the mesh's FileNormals, or -1
  std::span<const int32_t> Points;     // indices into the mesh's points, file order
  std::span<const int32_t> Normals;    // one per point, or none
  std::span<const int32_t> TexCoords;  // one per point, or none
  std::span<const int32_t> Vertices;   // the drawn vertex of each point, once the mesh is built
};

// An edge the file marks as a crease: smoothing never crosses it.
struct TCrease {
  int32_t A = 0, B = 0;
};

// One entry of a mesh's material list: the name owned, the material referenced.
struct TMaterialListEntry {
  std::string Name;
  TMaterial* Material = nullptr;  // reference
};

class TMesh : public TCustomMesh {
 public:
  TMesh();

  TPlacement Pivot;          // stored only
  std::string MaterialName;  // stored only
  float SmoothAngle = 180;   // degrees; a mesh that gives none is smooth across every edge
  std::vector<TMaterialListEntry> MaterialList;
  // The file's points are the first PointCount drawn vertices: Vertices holds them as read,
  // and BuildMeshArrays adds the vertices that share a point after them.
  size_t PointCount = 0;
  std::vector<TVector3> FileNormals;  // the file's own normals chunk, empty when it has none
  std::vector<TVector2> TexCoords;    // the file's texcoords chunk
  std::vector<TCrease> Creases;
  // The faces, flat rather than one allocation each. Face f's corners are entries
  // FaceStart[f] up to FaceStart[f + 1] of the corner arrays; FaceStart has a leading 0
  // once there is a face. FaceNormalIndices and FaceTexCoordIndices are -1 at the corners of
  // faces without them, and empty when no face has them or the mesh lacks the chunk they
  // index (such indices are never used). FaceVertices is empty when every corner draws the
  // vertex of its own point. FaceNormal is empty when every face gives -1.
  std::vector<uint32_t> FaceStart;
  std::vector<int32_t> FacePoints;
  std::vector<int32_t> FaceNormalIndices;
  std::vector<int32_t> FaceTexCoordIndices;
  std::vector<int32_t> FaceVertices;
  std::vector<int32_t> FaceFlags;
  std::vector<int32_t> FaceMaterials;
  std::vector<int32_t> FaceNormal;
  // Per drawn vertex: the point it stands for, and its texture coordinate (empty when the
  // mesh has none).
  std::vector<int32_t> VertexPoints;
  std::vector<TVector2> VertexTexCoords;
  int32_t CurrentMaterial = 0;

  std::span<const TVector3> Points() const { return {Vertices.data(), PointCount}; }
  // Replaces the points, and with them every drawn vertex.
  void SetPoints(std::vector<TVector3> points);
  size_t FaceCount() const { return FaceFlags.size(); }
  TFaceView Face(size_t f) const;
  // Whether face f's corners index the normals chunk, or the texcoords chunk: its flags give
  // them such indices and the mesh holds them.
  bool HasNormalIndices(size_t f) const { return (FaceFlags[f] & 2) != 0 && !FaceNormalIndices.empty(); }
  bool HasTexCoordIndices(size_t f) const { return (FaceFlags[f] & 4) != 0 && !FaceTexCoordIndices.empty(); }

  int DrawPrimitives(TRenderContext& rc, int first) override;
  void ResolveMaterials(TAni8File& file, TObject3D* owner) override;
  const std::vector<TVector2>& DrawnTexCoords() const override { return VertexTexCoords; }
  // Weighs by the file's own weights of this mesh where the named object has them, else
  // as every component does.
  int AccumulateWeights(TAni8File& file, int first, const TNamedWeighing& weighing) override;
  // Applies material i of the list, or the default material when i selects no resolved
  // entry, unless i is the index applied last.
  void SelectMaterial(TRenderContext& rc, int i);
};

// Drawn and skinned exactly as the mesh the file gives; the settings are stored only.
class TSubdivision : public TMesh {
 public:
  int32_t Working = 0;
  int32_t Divisions = 0;
};

class TGroup : public TBaseObject {
 public:
  TObjectList<TBaseObject> Children;

  void Render(TRenderContext& rc) override;
  int Deform(TAni8File& file, int first, bool NormalPass, TMatrixStack& stack) override;
  int DrawPrimitives(TRenderContext& rc, int first) override;
  void ResolveMaterials(TAni8File& file, TObject3D* owner) override;
  int AccumulateWeights(TAni8File& file, int first, const TNamedWeighing& weighing) override;
  int VertexCount() const override;
};

class TObject3D {
 public:
  ~TObject3D();

  std::string Name;
  TObjectList<TBaseObject> Components;
  TObjectList<TMaterial> Materials;  // the object's own materials
  TNameIndex<TMaterial> MaterialsByName;
};
