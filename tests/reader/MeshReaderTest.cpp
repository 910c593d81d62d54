// The mesh vocabulary of current files: the modeller's normals, texture coordinates,
// creases, layers and mirrored meshes, and the checks on every index they carry.
#include <gtest/gtest.h>

#include "tests/reader/ParserFixture.h"

namespace {
// The first component of the first object as a mesh; throws instead of returning null when it is
// another kind.
TMesh& OnlyMesh(TAni8File& file) {
  auto* mesh = dynamic_cast<TMesh*>(file.Objects[0]->Components[0]);
  if (!mesh) throw std::runtime_error("not a mesh");
  return *mesh;
}

// A triangle in the modeller's 1.00 form: a face normal, corner normals and texture
// coordinates, one crease, a layer and the chunks of a mirrored mesh.
const char* const kModellerMesh = R"(object { "o" mesh {
    name { "m" } smoothangle { 45 } layer { 3 }
    mirrored { } mirrorpoints { (0 1) (2 2) } axispoints { 2 } mirrorfaces { (0 0) }
    points { (0 0 0) (1 0 0) (0 1 0) }
    normals { (0 0 -1) (0 0 -1) (1 0 0) }
    edges { (0 1) (1 2 -1) (2 0 0) }
    texcoords { (0 0) (1 0) (0 1) (0.5 0.5) }
    faces { 3 6 0 0 ( (0 1 0) (1 2 3) (2 1 2) ) }
  } })";
}  // namespace

TEST(MeshReader, ReadsTheModellersMeshChunks) {
  // A face gives its corner count, flags, material and face-normal index, then its corners. Each
  // corner is a point, then a normal index when flag 2 is set and a texture-coordinate index when
  // flag 4 is set; flags 6 sets both, so corner (1 2 3) is point 1, normal 2, texcoord 3.
  auto file = ReadScene(kModellerMesh);
  const TMesh& mesh = OnlyMesh(*file);
  EXPECT_EQ(mesh.FileNormals.size(), 3u);
  EXPECT_EQ(mesh.FileNormals[2].x, 1.0f);
  ASSERT_EQ(mesh.TexCoords.size(), 4u);
  EXPECT_EQ(mesh.TexCoords[3].u, 0.5f);
  ASSERT_EQ(mesh.Creases.size(), 1u);  // only the entry flagged -1
  EXPECT_EQ(mesh.Creases[0].A, 1);
  EXPECT_EQ(mesh.Creases[0].B, 2);
  const TFaceView face = mesh.Face(0);
  EXPECT_EQ(face.Normal, 0);
  EXPECT_EQ(Listed(face.Normals), (std::vector<int32_t>{1, 2, 1}));
  EXPECT_EQ(Listed(face.TexCoords), (std::vector<int32_t>{0, 3, 2}));
  // One corner at each point: one drawn vertex each, with that corner's normal and
  // texture coordinate.
  EXPECT_EQ(Listed(face.Vertices), (std::vector<int32_t>{0, 1, 2}));
  // Drawn vertex 1 takes corner (1 2 3): normal FileNormals[2] = (1 0 0) and texture coordinate
  // TexCoords[3], whose u is 0.5; vertex 2 takes FileNormals[1], whose z is -1.
  EXPECT_EQ(mesh.Normals[1].x, 1.0f);
  EXPECT_EQ(mesh.Normals[2].z, -1.0f);
  EXPECT_EQ(mesh.VertexTexCoords[1].u, 0.5f);
}

TEST(MeshReader, ChunksMayComeInAnyOrderAndRepeat) {
  // Faces before the lists they index; a later list replaces an earlier one, edges add up.
  auto file = ReadScene(R"(object { "o" mesh {
      faces { 3 6 0 1 ( (0 1 0) (1 1 1) (2 1 0) ) }
      normals { (9 9 9) } normals { (0 0 1) (0 0 -1) }
      texcoords { (0 0) (1 1) (2 2) } texcoords { (0 0) (1 1) }
      edges { (0 1 -1) } edges { (1 2 -1) }
      points { (0 0 0) (1 0 0) (0 1 0) } } })");
  const TMesh& mesh = OnlyMesh(*file);
  // Faces name normals by index only, so reading them before their lists works.
  EXPECT_EQ(mesh.FileNormals.size(), 2u);
  EXPECT_EQ(mesh.TexCoords.size(), 2u);
  // One crease comes from each edges chunk.
  EXPECT_EQ(mesh.Creases.size(), 2u);
  // Vertex 0's corner (0 1 0) picks normal 1 of the second list, (0 0 -1).
  EXPECT_EQ(mesh.Normals[0].z, -1.0f);
}

TEST(MeshReader, IndexesIntoAChunkTheMeshLacksAreNotUsed) {
  // Flags 2 and 4 without normals or texcoords: normals are computed, no texture coordinates.
  auto file = ReadScene(R"(object { "o" mesh { points { (0 0 0) (1 0 0) (0 1 0) }
      faces { 3 6 0 7 ( (0 5 5) (1 5 5) (2 5 5) ) } } })");
  // The face asks for face normal 7 and corner indices 5 with no such lists; those indices go
  // unused rather than failing the load.
  const TMesh& mesh = OnlyMesh(*file);
  EXPECT_EQ(mesh.Normals[0].z, -1.0f);
  EXPECT_TRUE(mesh.VertexTexCoords.empty());
}

TEST(MeshReader, EveryIndexIsCheckedAgainstItsList) {
  struct TCase {
    const char* Chunks;
    const char* Reason;
  };
  // Each index kind has its own message; an index of 2147483647 must fail the bounds check like
  // any other index past the end.
  const TCase cases[] = {
      {"normals { (0 0 1) } faces { 3 2 0 1 ( (0 0) (1 0) (2 0) ) }", "a face names a face normal outside its mesh"},
      {"normals { (0 0 1) } faces { 3 2 0 -1 ( (0 0) (1 1) (2 0) ) }", "a face names a normal outside its mesh"},
      {"texcoords { (0 0) } faces { 3 4 0 -1 ( (0 0) (1 0) (2 1) ) }",
       "a face names a texture coordinate outside its mesh"},
      {"texcoords { (0 0) } faces { 3 4 0 -1 ( (0 0) (1 0) (2 2147483647) ) }",
       "a face names a texture coordinate outside its mesh"},
      {"edges { (0 3 -1) } faces { 3 0 0 -1 ( (0) (1) (2) ) }", "a crease names a point outside its mesh"},
      {"faces { 3 0 0 -1 ( (0) (1) (3) ) }", "a face names a point outside its mesh"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Chunks);
    const std::string text =
        std::string(R"(object { "o" mesh { points { (0 0 0) (1 0 0) (0 1 0) } )") + c.Chunks + " } }";
    // The parse-error handler stands first so a parse error is told apart from the index error
    // expected here; only a std::runtime_error with the case's message passes.
    try {
      ReadScene(text);
      ADD_FAILURE() << "loaded";
    } catch (const EParserError&) {
      ADD_FAILURE() << "a parse error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.Reason);
    }
  }
}

TEST(MeshReader, WhatTheVocabularyLacksIsAParseErrorWhereItStands) {
  struct TCase {
    const char* Text;
    const char* Error;
  };
  // 'mirrorpoint' ends at column 13, so the error names 14; a face normal of -2 fails at its digit
  // in column 9; a texcoord's third number and an edge's fourth fail where they start, columns 19
  // and 18.
  const TCase cases[] = {
      {"object { \"o\" mesh {\n  mirrorpoint { } } }", "Parser error in line 2, colum 14"},
      {"object { \"o\" mesh {\n  layers { 1 } } }", "Parser error in line 2, colum 9"},
      {"object { \"o\" mesh { faces {\n 3 0 0 -2 ( (0) (1) (2) ) } } }", "Parser error in line 2, colum 9"},
      {"object { \"o\" mesh {\n texcoords { (0 0 0) } } }", "Parser error in line 2, colum 19"},
      {"object { \"o\" mesh {\n edges { (0 1 -1 -1) } } }", "Parser error in line 2, colum 18"},
      {"object { \"o\" subdivision {\n edges { } } }", "Parser error in line 2, colum 7"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string message = ParseErrorOf([&] { ReadScene(c.Text); });
    EXPECT_EQ(message.substr(0, message.find('\r')), c.Error);
  }
}

TEST(MeshReader, ListsAreChargedToTheBudgetBeforeTheyAreSized) {
  for (const char* list : {"normals { (0 0 1) (0 0 1) (0 0 1) }", "texcoords { (0 0) (0 0) (0 0) }"}) {
    SCOPED_TRACE(list);
    TAni8File file;
    auto parser = ParserOver(std::string(R"(object { "o" mesh { points { (0 0 0) } )") + list + " } }");
    // A budget of 3 cannot cover the one point and the three list entries together, so reading the
    // list must fail with length_error.
    TVertexBudget budget(3);
    parser.Budget = &budget;
    EXPECT_THROW(parser.ReadDocument(file), std::length_error);
  }
}

// Faces on lines of their own are read by a quicker way than faces spread over lines or
// broken by comments; both must give the same lists.
TEST(MeshReader, FacesReadTheSameWhateverTheirLayout) {
  // A 17-corner face with large point numbers from a formula, so each corner's text has a
  // different length.
  std::string many = "17 0 0 -1 (";
  for (int i = 0; i < 17; ++i) many += " (" + std::to_string(i * i * 104729 % 9999991) + ")";
  many += " )";
  // Each face is on its own line; the third writes its face normal as '- 1', which still reads as
  // -1.
  const std::string oneLine = "{\n  3 6 0 -1 ( (0 1 0) (1 1 1) (2 1 0) )\n  4 4 1 0 ((0 0) (1 1)  (2 2) (3 3))\n"
                              "  3 0 2 - 1 ( (0) (1) (2) )\n  " + many + "\n  4 0 0 -1 ((12345678)(87654321) (123456789) (4))\n"
                              "  3 2 0 5 ( (5 7) (6 8) (7 9) )\n}";
  // The same faces with line breaks inside faces and corners, a comment between corners and the
  // spacing changed.
  const std::string spread = "{ 3 6\n 0 -1 ( (0 1 0) /* a corner */ (1 1 1)\n(2 1 0)) 4 4 1 0 ( ( 0 0 )\n (1 1) (2 2) "
                             "(3 3) ) 3 0 2 -\n1 ( (0) (1) (2) ) " + many + " 4 0 0 -1 ( (12345678) (87654321)\n(123456789) (4) )"
                             " 3 2 0 5 ( (5\n 7) (6 8) (7 9) ) }";
  TMesh a, b;
  ParserOver(oneLine).ReadFaces(a);
  ParserOver(spread).ReadFaces(b);
  // FaceStart is a running corner offset: faces of 3, 4, 3, 17, 4 and 3 corners give 0, 3, 7, 10,
  // 27, 31, 34.
  EXPECT_EQ(a.FaceStart, (std::vector<uint32_t>{0, 3, 7, 10, 27, 31, 34}));
  // Face normal per face: -1 where there is none, 0 for the second face and 5 for the last.
  EXPECT_EQ(a.FaceNormal, (std::vector<int32_t>{-1, 0, -1, -1, -1, 5}));
  // Flags are checked on both meshes; the other lists are compared between them.
  for (const TMesh* mesh : {&a, &b}) EXPECT_EQ(mesh->FaceFlags, (std::vector<int32_t>{6, 4, 0, 0, 0, 2}));
  EXPECT_EQ(Listed(a.Face(4).Points), (std::vector<int32_t>{12345678, 87654321, 123456789, 4}));
  EXPECT_EQ(a.FaceStart, b.FaceStart);
  EXPECT_EQ(a.FacePoints, b.FacePoints);
  EXPECT_EQ(a.FaceNormalIndices, b.FaceNormalIndices);
  EXPECT_EQ(a.FaceTexCoordIndices, b.FaceTexCoordIndices);
  EXPECT_EQ(a.FaceMaterials, b.FaceMaterials);
  EXPECT_EQ(a.FaceNormal, b.FaceNormal);
  // Face 1 has flags 4, so each corner's second number is a texture coordinate; face 5 has flags
  // 2, so it is a normal.
  EXPECT_EQ(Listed(a.Face(1).TexCoords), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(Listed(a.Face(5).Normals), (std::vector<int32_t>{7, 8, 9}));
}
