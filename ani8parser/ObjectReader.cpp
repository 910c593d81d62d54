// Object chunks: primitives, meshes, subdivision meshes and groups. Each primitive and
// mesh gets its geometry the moment its keyword loop ends.
#include <algorithm>

#include "ani8parser/Ani8Parser.h"
#include "anim8or/MeshNormals.h"
#include "anim8or/Tessellation.h"

// object { "name" image {..} material cube sphere cylinder mesh subdivision group }
std::unique_ptr<TObject3D> TAni8Parser::ReadObject() {
  Expect("{");
  auto object = std::make_unique<TObject3D>();
  object->Name = ReadString();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "image") SkipBlock();
    else if (k == "material") object->Materials.Add(ReadMaterial());
    else if (k == "cube") object->Components.Add(ReadCube());
    else if (k == "sphere") object->Components.Add(ReadSphere());
    else if (k == "cylinder") object->Components.Add(ReadCylinder());
    else if (k == "mesh") object->Components.Add(ReadMesh());
    else if (k == "subdivision") object->Components.Add(ReadSubdivision());
    else if (k == "group") object->Components.Add(ReadGroup());
    else ParseError();
  }
  Expect("}");
  return object;
}

namespace {
// The keywords every primitive shares; false if k is none of them.
bool ReadPrimitiveKeyword(TAni8Parser& parser, TSingleMesh& primitive, std::string_view k) {
  if (k == "name") primitive.Name = parser.ReadStringBlock();
  else if (k == "base") parser.ReadBase(primitive.Base);
  else if (k == "material") primitive.MaterialName = parser.ReadStringBlock();
  else return false;
  return true;
}
}  // namespace

// cube { name base material scale { x y z } divisions { x y z } }
std::unique_ptr<TCube> TAni8Parser::ReadCube() {
  Expect("{");
  auto cube = std::make_unique<TCube>();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (ReadPrimitiveKeyword(*this, *cube, k)) continue;
    if (k == "scale") ReadFloat3Block(cube->Scale);
    else if (k == "divisions") ReadInt3Block(cube->Divisions);
    else ParseError();
  }
  Budget->Take(CubeVertexCount(*cube));
  BuildCube(*cube);
  Expect("}");
  return cube;
}

// sphere { name base material diameter { d } longlat { lon lat } }
std::unique_ptr<TSphere> TAni8Parser::ReadSphere() {
  Expect("{");
  auto sphere = std::make_unique<TSphere>();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (ReadPrimitiveKeyword(*this, *sphere, k)) continue;
    if (k == "diameter") sphere->Diameter = ReadFloatBlock();
    else if (k == "longlat") ReadInt2Block(sphere->Longitude, sphere->Latitude);
    else ParseError();
  }
  Budget->Take(SphereVertexCount(*sphere));
  BuildSphere(*sphere);
  Expect("}");
  return sphere;
}

// cylinder { name base material length diameter topdiameter longlat capstart capend }
std::unique_ptr<TCylinder> TAni8Parser::ReadCylinder() {
  Expect("{");
  auto cylinder = std::make_unique<TCylinder>();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (ReadPrimitiveKeyword(*this, *cylinder, k)) continue;
    if (k == "length") cylinder->Length = ReadFloatBlock();
    else if (k == "diameter") cylinder->Diameter = ReadFloatBlock();
    else if (k == "topdiameter") cylinder->TopDiameter = ReadFloatBlock();
    else if (k == "longlat") ReadInt2Block(cylinder->Longitude, cylinder->Latitude);
    else if (k == "capstart" || k == "capend") SkipBlock();
    else ParseError();
  }
  Budget->Take(CylinderVertexCount(*cylinder));
  BuildCylinder(*cylinder);
  Expect("}");
  return cylinder;
}

bool TAni8Parser::ReadMeshKeyword(TMesh& mesh, std::string_view k, bool edgesAllowed) {
  if (k == "name") mesh.Name = ReadStringBlock();
  else if (k == "base") ReadBase(mesh.Base);
  else if (k == "pivot") ReadBase(mesh.Pivot);
  else if (k == "material") mesh.MaterialName = ReadStringBlock();
  else if (k == "smoothangle") mesh.SmoothAngle = ReadFloatBlock();
  else if (k == "materiallist") ReadMaterialList(mesh.MaterialList);
  else if (k == "points") ReadPoints(mesh);
  else if (k == "edges" && edgesAllowed) SkipBlock();
  else if (k == "texcoords") SkipBlock();
  else if (k == "faces") ReadFaces(mesh);
  else return false;
  return true;
}

void TAni8Parser::FinishMesh(TMesh& mesh) {
  mesh.Vertices = mesh.Points;
  ComputeMeshNormals(mesh);
}

// mesh { name base pivot material smoothangle materiallist points edges texcoords faces }
std::unique_ptr<TMesh> TAni8Parser::ReadMesh() {
  Expect("{");
  auto mesh = std::make_unique<TMesh>();
  while (NextKeyword())
    if (!ReadMeshKeyword(*mesh, Keyword, true)) ParseError();
  FinishMesh(*mesh);
  Expect("}");
  return mesh;
}

// subdivision { working { n } divisions { n } and the mesh keywords but edges }
std::unique_ptr<TSubdivision> TAni8Parser::ReadSubdivision() {
  Expect("{");
  auto mesh = std::make_unique<TSubdivision>();
  while (NextKeyword()) {
    if (Keyword == "working") mesh->Working = ReadIntBlock();
    else if (Keyword == "divisions") mesh->Divisions = ReadIntBlock();
    else if (!ReadMeshKeyword(*mesh, Keyword, false)) ParseError();
  }
  FinishMesh(*mesh);
  Expect("}");
  return mesh;
}

// group { name base mesh }: meshes only.
std::unique_ptr<TGroup> TAni8Parser::ReadGroup() {
  Expect("{");
  auto group = std::make_unique<TGroup>();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "name") group->Name = ReadStringBlock();
    else if (k == "base") ReadBase(group->Base);
    else if (k == "mesh") group->Children.Add(ReadMesh());
    else ParseError();
  }
  Expect("}");
  return group;
}

// materiallist { materialname { "name" } ... }
void TAni8Parser::ReadMaterialList(std::vector<TMaterialListEntry>& list) {
  Expect("{");
  while (NextKeyword()) {
    if (Keyword == "materialname") list.push_back({ReadStringBlock(), nullptr});
    else ParseError();
  }
  Expect("}");
}

// base|pivot { origin { (x y z) } orientation { (x y z w) } }, cleared to zero first.
void TAni8Parser::ReadBase(TPlacement& placement) {
  placement = TPlacement{};
  Expect("{");
  while (NextKeyword()) {
    if (Keyword == "origin") ReadPointBlock(placement.Origin);
    else if (Keyword == "orientation") ReadQuaternionBlock(placement.Orientation);
    else ParseError();
  }
  Expect("}");
}

// points { (x y z) ... }: counted first by a raw scan for "(" up to the first "}".
void TAni8Parser::ReadPoints(TMesh& mesh) {
  Expect("{");
  const TCursor start = SaveCursor();
  int64_t count = 0;
  for (;;) {
    CurrentChar();  // passes used-up lines
    if (AtEnd()) ParseError();
    const char* p = Line.data() + (Column - 1);
    const char* end = Line.data() + Line.size();
    for (; p < end && *p != '}'; ++p) count += *p == '(';
    Column = static_cast<int32_t>(p - Line.data()) + 1;
    if (p < end) break;
  }
  RestoreCursor(start);
  Budget->Take(count);
  mesh.Points.assign(static_cast<size_t>(count), TVector3{});
  for (auto& point : mesh.Points) ReadPoint(point);
  Expect("}");
}

// faces { count flags material -1 ( (point [normal] [texcoord]) ... ) ... }
void TAni8Parser::ReadFaces(TMesh& mesh) {
  Expect("{");
  SkipBlanks();
  while (CurrentChar() != '}') {
    TFace* face = mesh.Faces.Add(std::make_unique<TFace>());
    const int32_t count = ReadInt();
    face->Flags = ReadInt();
    face->MaterialIndex = ReadInt();
    Expect("-1");
    Expect("(");
    // Grown point by point rather than sized from count: a count the text cannot back
    // must not reserve memory.
    const bool normals = (face->Flags & 2) != 0, texcoords = (face->Flags & 4) != 0;
    constexpr int32_t kReserveAtMost = 64;
    face->Points.reserve(static_cast<size_t>(std::min(count, kReserveAtMost)));
    if (texcoords) face->TexCoords.reserve(face->Points.capacity());
    for (int32_t i = 0; i < count; ++i) {
      Expect("(");
      face->Points.push_back(ReadInt());
      if (normals) ReadInt();
      if (texcoords) face->TexCoords.push_back(ReadInt());
      Expect(")");
    }
    Expect(")");
    SkipBlanks();
  }
  Expect("}");
}

void TAni8Parser::ReadFloat3Block(TVector3& v) {
  Expect("{");
  v.x = ReadFloat();
  v.y = ReadFloat();
  v.z = ReadFloat();
  Expect("}");
}

void TAni8Parser::ReadInt3Block(int32_t (&v)[3]) {
  Expect("{");
  for (int32_t& value : v) value = ReadInt();
  Expect("}");
}

void TAni8Parser::ReadInt2Block(int32_t& a, int32_t& b) {
  Expect("{");
  a = ReadInt();
  b = ReadInt();
  Expect("}");
}
