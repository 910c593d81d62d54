// TAni8Parser: the .an8 text with a cursor, the token operations and every chunk reader.
//
// The text is held once; Line is a view of the current line inside it and Column the
// 1-based position of the cursor in Line (one past its end when the line is used up).
// After the last line Line is the end-of-text line, a single NUL, with Column 1.
#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "GLTypes/VectorTypes.h"
#include "anim8or/Ani8File.h"

// The reader's one parse error; its message gives the line, the column and the line's text
// (spelled "colum", as the message has always been). The fields say the same for programs.
class EParserError : public std::runtime_error {
 public:
  EParserError(const std::string& message, int64_t line, int32_t column, std::string text, std::string keyword)
      : std::runtime_error(message), Line(line), Column(column), Text(std::move(text)), Keyword(std::move(keyword)) {}
  int64_t Line;         // 1-based
  int32_t Column;       // 1-based
  std::string Text;     // the line from the column on, at most a short excerpt; empty at the end
  std::string Keyword;  // the keyword just before the column, when the cursor stands right after one
};

// A number in the text that is not one, and where it starts.
class EConvertError : public std::runtime_error {
 public:
  EConvertError(const std::string& message, int64_t line, int32_t column)
      : std::runtime_error(message), Line(line), Column(column) {}
  int64_t Line;
  int32_t Column;
};

// Bone trees and groups nested deeper than these fail the load: every walk of a tree
// recurses.
constexpr int kMaxBoneDepth = 256;
constexpr int kMaxGroupDepth = 256;

class TAni8Parser {
 public:
  TAni8Parser();

  // Takes the file's bytes; a NUL byte ends the text.
  void SetText(std::string text);
  bool HasLines() const { return !Text.empty(); }
  // Places the cursor at line 0, column 1.
  void Rewind();

  std::string Version;
  std::string Build;
  int32_t LineIndex = 0;
  std::string_view Line;
  int32_t Column = 0;
  std::string_view Keyword;
  // Where geometry sizes are charged; the load points it at the scene's budget.
  TVertexBudget* Budget;

  // Token operations. The common cases of CurrentChar, SkipBlanks, TryMatch, Expect and
  // ReadInt run inline: they are called for nearly every token of a file.
  char CurrentChar() {
    if (Column <= static_cast<int32_t>(Line.size())) [[likely]]
      return Line[static_cast<size_t>(Column - 1)];
    return NextLineChar();
  }
  void SkipBlanks() {
    // Spaces within the line first; only a line end or a possible comment needs more.
    const char* begin = Line.data() + (Column - 1);
    const char* end = Line.data() + Line.size();
    const char* p = begin;
    while (p < end && *p == ' ') ++p;
    Column += static_cast<int32_t>(p - begin);
    if (p < end && *p != '/') [[likely]]
      return;
    SkipBlanksAndComments();
  }
  bool IsIdentChar() const;
  std::string_view ReadIdentChars();
  std::string_view ReadDigits();
  bool NextKeyword();
  bool TryMatch(std::string_view s) {
    SkipBlanks();
    const size_t at = static_cast<size_t>(Column - 1);
    if (Line.size() - at >= s.size() && std::memcmp(Line.data() + at, s.data(), s.size()) == 0) {
      Column += static_cast<int32_t>(s.size());
      return true;
    }
    return false;
  }
  void Expect(std::string_view s) {
    if (!TryMatch(s)) [[unlikely]]
      ParseError();
  }
  [[noreturn]] void ParseError() const;
  std::string ReadString();
  std::string ReadStringBlock();
  int32_t ReadInt() {
    // Up to nine digits cannot leave the range; a longer run, or none, is read checked.
    SkipBlanks();
    const char* begin = Line.data() + (Column - 1);
    const char* end = Line.data() + Line.size();
    const char* p = begin;
    int32_t value = 0;
    for (; p < end && p - begin < 9 && static_cast<unsigned char>(*p - '0') < 10; ++p) value = value * 10 + (*p - '0');
    if (p > begin && (p == end || static_cast<unsigned char>(*p - '0') >= 10)) [[likely]] {
      Column += static_cast<int32_t>(p - begin);
      return value;
    }
    return ReadIntChecked();
  }
  int32_t ReadIntChecked();
  int32_t ReadIntBlock();
  float ReadFloat();
  float ReadFloatBlock();
  void ReadPoint(TVector3& p);
  void ReadPointBlock(TVector3& p);
  void ReadQuaternionBlock(TQuaternion& q);
  bool SkipBlock();

  // Whether the cursor rests on the end-of-text line.
  bool AtEnd() const;
  // The text from the cursor to its end, for raw scans; empty at the end.
  std::string_view TextFromCursor() const {
    return AtEnd() ? std::string_view() : std::string_view(Text).substr(LineStart + static_cast<size_t>(Column - 1));
  }
  // Moves the cursor to the given line, given by its index and its offset in the text.
  struct TCursor {
    int32_t LineIndex;
    size_t LineStart;
    int32_t Column;
  };
  TCursor SaveCursor() const { return {LineIndex, LineStart, Column}; }
  void RestoreCursor(const TCursor& c);

  // Document level, environment and scenes.
  void ReadDocument(TAni8File& file);
  void ReadHeader();
  void ReadEnvironment(TAni8File& file);
  std::unique_ptr<TScene> ReadScene();
  std::unique_ptr<TSceneElement> ReadSceneElement(TSceneElement::TKind kind);

  // Materials and textures.
  std::unique_ptr<TTexture> ReadTexture();
  std::unique_ptr<TMaterial> ReadMaterial();
  void ReadSurface(TSurface& surface);
  void ReadColorParam(TMaterialDef& def);
  void ReadTextureParams(TMaterialDef& def);
  uint8_t ReadEnum(const char* const (&names)[3]);
  void ReadRgb(TRgb& rgb);

  // Objects and geometry.
  std::unique_ptr<TObject3D> ReadObject();
  std::unique_ptr<TCube> ReadCube();
  std::unique_ptr<TSphere> ReadSphere();
  std::unique_ptr<TCylinder> ReadCylinder();
  std::unique_ptr<TMesh> ReadMesh();
  std::unique_ptr<TSubdivision> ReadSubdivision();
  std::unique_ptr<TGroup> ReadGroup(int depth);
  void ReadMaterialList(std::vector<TMaterialListEntry>& list);
  void ReadBase(TPlacement& placement);
  void ReadPoints(TMesh& mesh);
  void ReadFaces(TMesh& mesh);
  void ReadFace(TMesh& mesh);
  // Reads a face that stands on the cursor's line in the common layout; false, with nothing
  // read, for any other.
  bool ReadFaceWithinLine(TMesh& mesh);
  void ReadFloat3Block(TVector3& v);
  void ReadInt3Block(int32_t (&v)[3]);
  void ReadInt2Block(int32_t& a, int32_t& b);

  // Figures and sequences.
  std::unique_ptr<TFigure> ReadFigure();
  std::unique_ptr<TBone> ReadBone(int depth);
  std::unique_ptr<TNamedObject> ReadNamedObject();
  std::unique_ptr<TComponentWeights> ReadComponentWeights();
  void ReadInfluence(float (&influence)[6]);
  std::unique_ptr<TSequence> ReadSequence();
  std::unique_ptr<TAngle> ReadJointAngle();
  void ReadTrack(TObjectList<TKey>& keys);
  std::unique_ptr<TKey> ReadFloatKey();

 private:
  // Reads the mesh keywords shared by meshes and subdivisions; false if k is not one.
  bool ReadMeshKeyword(TMesh& mesh, std::string_view k, bool edgesAllowed);
  // Ends a mesh chunk: checks its faces against its points and computes its normals.
  void FinishMesh(TMesh& mesh);
  void AdvanceLine();
  char NextLineChar();
  void SkipBlanksAndComments();
  // The end of the line that starts at start: the next CR or LF, or the end of the text.
  size_t LineEnd(size_t start) const;

  std::string Text;
  size_t LineStart = 0;  // offset of Line in Text; npos on the end-of-text line
  TVertexBudget OwnBudget;
};

extern const char* const BlendModeNames[3];
extern const char* const AlphaModeNames[3];
