// Mesh and subdivision chunks: points, faces and the lists beside them. A mesh gets its
// drawn arrays the moment its keyword loop ends.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "ani8parser/Ani8Parser.h"
#include "anim8or/LoadErrors.h"
#include "anim8or/MeshArrays.h"

namespace {
// The number of "(" from the cursor up to the first "}", found by a raw scan of the text
// that leaves the cursor where it was: a list is sized once, from its text, before it is
// read. Without a "}" the error stands at the end of the text.
int64_t CountEntries(TAni8Parser& parser) {
  const std::string_view rest = parser.TextFromCursor();
  const size_t brace = rest.find('}');
  if (brace == std::string_view::npos)
    for (;;) {
      parser.Column = static_cast<int32_t>(parser.Line.size()) + 1;
      parser.CurrentChar();  // passes used-up lines
      if (parser.AtEnd()) parser.ParseError();
    }
  return std::count(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(brace), '(');
}

// Brings an index list level with the corners read so far, -1 at those without an index.
void LevelIndices(std::vector<int32_t>& list, const std::vector<int32_t>& points) {
  list.reserve(points.capacity());
  list.resize(points.size(), -1);
}

// normals { (x y z) ... } and points { (x y z) ... }: the list replaces any before it.
void ReadVectorList(TAni8Parser& parser, std::vector<TVector3>& list) {
  parser.Expect("{");
  const int64_t count = CountEntries(parser);
  parser.Budget->Take(count);
  list.assign(static_cast<size_t>(count), TVector3{});
  for (auto& v : list) parser.ReadPoint(v);
  parser.Expect("}");
}

// texcoords { (u v) ... }: the list replaces any before it.
void ReadTexCoords(TAni8Parser& parser, std::vector<TVector2>& list) {
  parser.Expect("{");
  const int64_t count = CountEntries(parser);
  parser.Budget->Take(count);
  list.assign(static_cast<size_t>(count), TVector2{});
  for (auto& t : list) {
    parser.Expect("(");
    t.u = parser.ReadFloat();
    t.v = parser.ReadFloat();
    parser.Expect(")");
  }
  parser.Expect("}");
}

// edges { (a b [flag]) ... }: an edge whose flag is -1 is a crease; the others carry
// nothing the drawing uses.
void ReadEdges(TAni8Parser& parser, std::vector<TCrease>& creases) {
  parser.Expect("{");
  parser.SkipBlanks();
  while (parser.CurrentChar() != '}') {
    parser.Expect("(");
    TCrease edge;
    edge.A = parser.ReadInt();
    edge.B = parser.ReadInt();
    if (!parser.TryMatch(")")) {
      const bool negative = parser.TryMatch("-");
      const int32_t flag = parser.ReadInt();
      parser.Expect(")");
      if (negative && flag == 1) {
        parser.Budget->Take(1);
        creases.push_back(edge);
      }
    }
    parser.SkipBlanks();
  }
  parser.Expect("}");
}

// The index lists a face's corners add to: its flags' own, and those that earlier faces
// started, which get -1.
struct TFaceLists {
  bool Normals, TexCoords;        // the corners give these indices
  bool NormalList, TexCoordList;  // the corners add to these lists
};

// Adds a face's flags, material and face normal to the mesh's lists.
TFaceLists BeginFace(TMesh& mesh, int32_t flags, int32_t material, int32_t faceNormal) {
  mesh.FaceFlags.push_back(flags);
  mesh.FaceMaterials.push_back(material);
  // An index list starts at the first face that has one, -1 for the faces before it.
  if (faceNormal != -1 || !mesh.FaceNormal.empty()) {
    mesh.FaceNormal.resize(mesh.FaceFlags.size() - 1, -1);
    mesh.FaceNormal.push_back(faceNormal);
  }
  TFaceLists lists;
  lists.Normals = (flags & 2) != 0;
  lists.TexCoords = (flags & 4) != 0;
  lists.NormalList = lists.Normals || !mesh.FaceNormalIndices.empty();
  lists.TexCoordList = lists.TexCoords || !mesh.FaceTexCoordIndices.empty();
  if (lists.NormalList) LevelIndices(mesh.FaceNormalIndices, mesh.FacePoints);
  if (lists.TexCoordList) LevelIndices(mesh.FaceTexCoordIndices, mesh.FacePoints);
  return lists;
}

// A corner's indices: its point, normal and texture coordinate, -1 where it gives none.
using TCornerIndices = std::array<int32_t, 3>;

// Adds corners to the lists, the lists grown once for them all.
void AddCorners(TMesh& mesh, const TFaceLists& lists, std::span<const TCornerIndices> corners) {
  const size_t at = mesh.FacePoints.size(), n = corners.size();
  mesh.FacePoints.resize(at + n);
  for (size_t i = 0; i < n; ++i) mesh.FacePoints[at + i] = corners[i][0];
  if (lists.NormalList) {
    mesh.FaceNormalIndices.resize(at + n);
    for (size_t i = 0; i < n; ++i) mesh.FaceNormalIndices[at + i] = corners[i][1];
  }
  if (lists.TexCoordList) {
    mesh.FaceTexCoordIndices.resize(at + n);
    for (size_t i = 0; i < n; ++i) mesh.FaceTexCoordIndices[at + i] = corners[i][2];
  }
}

// The current line from the cursor on, with spaces as the only blanks. A scan that meets
// anything else where it wants a token fails, and leaves the cursor to the full reader.
// The byte at the line's end, a line break or the text's closing NUL, stops every step.
class TLineScan {
 public:
  // Memory is readable up to readable, which is beyond the line's end.
  TLineScan(std::string_view line, int32_t column, const char* readable)
      : Begin(line.data()), At(line.data() + (column - 1)), Readable(readable) {}
  bool Match(char c) {
    SkipSpaces();
    if (*At != c) return false;
    ++At;
    return true;
  }
  // One to eight digits, as ReadInt reads them without a check: eight bytes are tested and
  // converted at once.
  bool Int(int32_t& value) {
    SkipSpaces();
    if (Readable - At < 9) return IntByBytes(value);
    uint64_t bytes;
    std::memcpy(&bytes, At, 8);
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u, kLow = 0x0F0F0F0F0F0F0F0Fu;
    const uint64_t other = ((bytes & kHigh) ^ 0x3030303030303030u) | (((bytes & kLow) + 0x0606060606060606u) & kHigh);
    const int digits = other == 0 ? 8 : std::countr_zero(other) / 8;  // bytes are in text order
    if (digits == 0 || (digits == 8 && IsDigit(At[8]))) return false;
    // The digits moved to the top, after zeros, and summed in pairs, fours and eights.
    uint64_t v = (bytes << (8 * (8 - digits))) & kLow;
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >> 32;
    value = static_cast<int32_t>(v);
    At += digits;
    return true;
  }
  int32_t Column() const { return static_cast<int32_t>(At - Begin) + 1; }

 private:
  static bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
  void SkipSpaces() {
    while (*At == ' ') ++At;
  }
  bool IntByBytes(int32_t& value) {
    const char* p = At;
    int32_t v = 0;
    for (; p - At < 8 && IsDigit(*p); ++p) v = v * 10 + (*p - '0');
    if (p == At || IsDigit(*p)) return false;
    value = v;
    At = p;
    return true;
  }
  const char* Begin;
  const char* At;
  const char* Readable;
};
}  // namespace

// The mesh keywords: name base pivot material smoothangle materiallist points normals
// edges (meshes only) texcoords faces layer { n }, and the chunks of a mirrored mesh,
// mirrored mirrorpoints axispoints mirrorfaces, passed over whole: its points and faces
// already hold both halves.
bool TAni8Parser::ReadMeshKeyword(TMesh& mesh, std::string_view k, bool edgesAllowed) {
  if (k == "name") mesh.Name = ReadStringBlock();
  else if (k == "base") ReadBase(mesh.Base);
  else if (k == "pivot") ReadBase(mesh.Pivot);
  else if (k == "material") mesh.MaterialName = ReadStringBlock();
  else if (k == "smoothangle") mesh.SmoothAngle = ReadFloatBlock();
  else if (k == "materiallist") ReadMaterialList(mesh.MaterialList);
  else if (k == "points") ReadPoints(mesh);
  else if (k == "normals") ReadVectorList(*this, mesh.FileNormals);
  else if (k == "edges" && edgesAllowed) ReadEdges(*this, mesh.Creases);
  else if (k == "texcoords") ReadTexCoords(*this, mesh.TexCoords);
  else if (k == "faces") ReadFaces(mesh);
  else if (k == "layer") ReadIntBlock();
  else if (k == "mirrored" || k == "mirrorpoints" || k == "axispoints" || k == "mirrorfaces") SkipBlock();
  else return false;
  return true;
}

void TAni8Parser::FinishMesh(TMesh& mesh) { BuildMeshArrays(mesh, *Budget); }

// mesh { the mesh keywords }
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
  ReadVectorList(*this, mesh.Vertices);
  mesh.PointCount = mesh.Vertices.size();
}

// faces { count flags material facenormal ( (point [normal] [texcoord]) ... ) ... }: the
// face normal is -1 or an index; flags 2 give each point a normal, flags 4 a texture
// coordinate. Indexes are checked when the mesh ends, whatever order its chunks come in.
void TAni8Parser::ReadFaces(TMesh& mesh) {
  Expect("{");
  SkipBlanks();
  if (mesh.FaceStart.empty()) mesh.FaceStart.push_back(0);
  while (CurrentChar() != '}') {
    if (!ReadFaceWithinLine(mesh)) ReadFace(mesh);
    if (mesh.FacePoints.size() > UINT32_MAX) throw ELimitExceeded("a mesh has too many face corners");
    mesh.FaceStart.push_back(static_cast<uint32_t>(mesh.FacePoints.size()));
    SkipBlanks();
  }
  Expect("}");
}

void TAni8Parser::ReadFace(TMesh& mesh) {
  const int32_t count = ReadInt();
  const int32_t flags = ReadInt();
  const int32_t material = ReadInt();
  int32_t faceNormal = -1;
  if (TryMatch("-")) Expect("1");
  else faceNormal = ReadInt();
  const TFaceLists lists = BeginFace(mesh, flags, material, faceNormal);
  Expect("(");
  // Grown corner by corner rather than sized from count: a count the text cannot back
  // must not reserve memory.
  for (int32_t i = 0; i < count; ++i) {
    Expect("(");
    TCornerIndices corner{-1, -1, -1};
    corner[0] = ReadInt();
    if (lists.Normals) corner[1] = ReadInt();
    if (lists.TexCoords) corner[2] = ReadInt();
    Expect(")");
    AddCorners(mesh, lists, {&corner, 1});
  }
  Expect(")");
}

// Most faces are written on one line of their own, tokens apart by spaces, with a few
// corners: those are scanned in one go, and anything else is left to ReadFace.
bool TAni8Parser::ReadFaceWithinLine(TMesh& mesh) {
  constexpr int32_t kMaxCorners = 16;
  if (AtEnd()) return false;
  TLineScan scan(Line, Column, Text.data() + Text.size() + 1);  // the closing NUL is readable too
  int32_t count = 0, flags = 0, material = 0, faceNormal = -1;
  if (!scan.Int(count) || count > kMaxCorners || !scan.Int(flags) || !scan.Int(material)) return false;
  if (scan.Match('-') ? !scan.Match('1') : !scan.Int(faceNormal)) return false;
  const bool normals = (flags & 2) != 0, texcoords = (flags & 4) != 0;
  TCornerIndices corners[kMaxCorners];
  if (!scan.Match('(')) return false;
  for (int32_t i = 0; i < count; ++i) {
    TCornerIndices& corner = corners[i];
    corner[1] = corner[2] = -1;
    if (!scan.Match('(') || !scan.Int(corner[0]) || (normals && !scan.Int(corner[1])) ||
        (texcoords && !scan.Int(corner[2])) || !scan.Match(')'))
      return false;
  }
  if (!scan.Match(')')) return false;
  Column = scan.Column();
  const TFaceLists lists = BeginFace(mesh, flags, material, faceNormal);
  AddCorners(mesh, lists, {corners, static_cast<size_t>(count)});
  return true;
}
