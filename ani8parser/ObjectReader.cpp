// Object chunks: primitives, meshes, subdivision meshes and groups. Each primitive and
// mesh gets its geometry the moment its keyword loop ends.
#include <algorithm>

#include "ani8parser/Ani8Parser.h"
#include "anim8or/Tessellation.h"

// object { "name" image {..} layers {..} material cube sphere cylinder mesh subdivision
//          group }
// The editor's layers change nothing that is drawn: passed over.
std::unique_ptr<TObject3D> TAni8Parser::ReadObject() {
  Expect("{");
  auto object = std::make_unique<TObject3D>();
  object->Name = ReadString();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "image" || k == "layers") SkipBlock();
    else if (k == "material") object->Materials.Add(ReadMaterial());
    else if (k == "cube") object->Components.Add(ReadCube());
    else if (k == "sphere") object->Components.Add(ReadSphere());
    else if (k == "cylinder") object->Components.Add(ReadCylinder());
    else if (k == "mesh") object->Components.Add(ReadMesh());
    else if (k == "subdivision") object->Components.Add(ReadSubdivision());
    else if (k == "group") object->Components.Add(ReadGroup(0));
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

// sphere { name base material diameter { d } longlat { lon lat } geodesic { n } }
// A geodesic chunk makes the sphere a geodesic one, whatever longlat says.
std::unique_ptr<TSphere> TAni8Parser::ReadSphere() {
  Expect("{");
  auto sphere = std::make_unique<TSphere>();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (ReadPrimitiveKeyword(*this, *sphere, k)) continue;
    if (k == "diameter") sphere->Diameter = ReadFloatBlock();
    else if (k == "longlat") ReadInt2Block(sphere->Longitude, sphere->Latitude);
    else if (k == "geodesic") sphere->Geodesic = ReadIntBlock();
    else ParseError();
  }
  Budget->Take(SphereVertexCount(*sphere));
  BuildSphere(*sphere);
  Expect("}");
  return sphere;
}

// cylinder { name base material length diameter topdiameter longlat capstart { } capend { } }
// An end has a cap only where its chunk is present. Without topdiameter both ends have
// the diameter: the modeller always writes it, files written by hand may not.
std::unique_ptr<TCylinder> TAni8Parser::ReadCylinder() {
  Expect("{");
  auto cylinder = std::make_unique<TCylinder>();
  bool topDiameter = false;
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (ReadPrimitiveKeyword(*this, *cylinder, k)) continue;
    if (k == "length") cylinder->Length = ReadFloatBlock();
    else if (k == "diameter") cylinder->Diameter = ReadFloatBlock();
    else if (k == "topdiameter") {
      cylinder->TopDiameter = ReadFloatBlock();
      topDiameter = true;
    } else if (k == "longlat") ReadInt2Block(cylinder->Longitude, cylinder->Latitude);
    else if (k == "capstart") cylinder->CapStart = SkipBlock();
    else if (k == "capend") cylinder->CapEnd = SkipBlock();
    else ParseError();
  }
  if (!topDiameter) cylinder->TopDiameter = cylinder->Diameter;
  Budget->Take(CylinderVertexCount(*cylinder));
  BuildCylinder(*cylinder);
  Expect("}");
  return cylinder;
}

// group { name base mesh group }: meshes and groups only. depth is the group's level
// below its object; deeper nesting than kMaxGroupDepth fails.
std::unique_ptr<TGroup> TAni8Parser::ReadGroup(int depth) {
  if (depth >= kMaxGroupDepth) ParseError();
  Expect("{");
  auto group = std::make_unique<TGroup>();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "name") group->Name = ReadStringBlock();
    else if (k == "base") ReadBase(group->Base);
    else if (k == "mesh") group->Children.Add(ReadMesh());
    else if (k == "group") group->Children.Add(ReadGroup(depth + 1));
    else ParseError();
  }
  Expect("}");
  return group;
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
