// Mesh and subdivision chunks: points, faces and the lists beside them. A mesh gets its
// drawn arrays the moment its keyword loop ends.
#include <algorithm>

#include "ani8parser/Ani8Parser.h"
#include "anim8or/MeshNormals.h"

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

// materiallist { materialname { "name" } ... }
void TAni8Parser::ReadMaterialList(std::vector<TMaterialListEntry>& list) {
  Expect("{");
  while (NextKeyword()) {
    if (Keyword == "materialname") list.push_back({ReadStringBlock(), nullptr});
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
