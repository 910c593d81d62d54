/*
 * Tests how the document reader turns object chunks into components, fields and faces, and which
 * malformed texts it rejects. Each test builds a scene with ReadScene and reaches its single
 * object through OnlyObject. Component<T> casts a component to the expected kind. Failures are
 * checked by the exception type the reader throws.
 */
#include <gtest/gtest.h>

#include "tests/reader/ParserFixture.h"

namespace {
// Takes Objects[0] without a bounds check, so the text must define at least one object.
TObject3D& OnlyObject(TAni8File& file) { return *file.Objects[0]; }

template <typename T>
T& Component(TAni8File& file, int i) {
  // dynamic_cast gives null when component i is another kind; throwing turns that into a test
  // failure instead of a null dereference.
  auto* c = dynamic_cast<T*>(OnlyObject(file).Components[i]);
  if (!c) throw std::runtime_error("unexpected component kind");
  return *c;
}

// A minimal valid mesh body: three points and one face whose corners list points 0, 1 and 2. It is
// spliced into mesh, subdivision and group chunks.
const char* kTriangle = "points { (0 0 0) (1 0 0) (0 1 0) } faces { 3 0 0 -1 ( (0) (1) (2) ) }";
}  // namespace

TEST(ObjectReader, ObjectWithOnlyANameIsEmpty) {
  auto file = ReadScene(R"(object { "o" })");
  EXPECT_EQ(OnlyObject(*file).Name, "o");
  EXPECT_EQ(OnlyObject(*file).Components.Count(), 0);
  EXPECT_EQ(OnlyObject(*file).Materials.Count(), 0);
}

TEST(ObjectReader, StartingOrientations) {
  // A mesh with no base chunk starts at orientation w = 1. A base that gives only an origin, and a
  // cube with no base, leave w at 0. Image and material chunks sit in the object, and only the
  // material chunk adds to Materials.
  auto file = ReadScene(std::string(R"(object { "o" image { "x" }
      material { "own" }
      mesh { name { "plain" } )") + kTriangle + R"( }
      mesh { base { origin { (1 2 3) } } } cube { }
      mesh { base { orientation { 0 0 0.5 1 } } pivot { orientation { (1 0 0 0) } } } })");
  auto& plain = Component<TMesh>(*file, 0);
  EXPECT_EQ(plain.Name, "plain");
  EXPECT_EQ(plain.Base.Orientation.w, 1.0f);
  EXPECT_EQ(plain.Pivot.Orientation.w, 1.0f);
  auto& originOnly = Component<TMesh>(*file, 1);
  EXPECT_EQ(originOnly.Base.Origin.z, 3.0f);
  EXPECT_EQ(originOnly.Base.Orientation.w, 0.0f);
  EXPECT_EQ(Component<TCube>(*file, 2).Base.Orientation.w, 0.0f);
  auto& rotated = Component<TMesh>(*file, 3);
  EXPECT_EQ(rotated.Base.Orientation.z, 0.5f);
  EXPECT_EQ(rotated.Pivot.Orientation.x, 1.0f);
  EXPECT_EQ(OnlyObject(*file).Materials.Count(), 1);
}

TEST(ObjectReader, PrimitiveFields) {
  auto file = ReadScene(R"(object { "o"
      cube { name { "c" } material { "red" } scale { 2 4 6 } divisions { 1 2 3 } }
      sphere { diameter { 3 } longlat { 8 4 } }
      cylinder { length { 5 } diameter { 2 } topdiameter { 9 } longlat { 6 2 }
                 capstart { a { } } capend { "}" } } })");
  auto& cube = Component<TCube>(*file, 0);
  EXPECT_EQ(cube.Name, "c");
  EXPECT_EQ(cube.MaterialName, "red");
  EXPECT_EQ(cube.Scale.z, 6.0f);
  EXPECT_EQ(cube.Divisions[2], 3);
  // Each pair of opposite cube faces is written as 2 × (d1+1)(d2+1); with divisions 1, 2, 3 that
  // is 12 + 16 + 24 = 52.
  EXPECT_EQ(cube.Vertices.size(), 2u * 2 * 3 + 2u * 2 * 4 + 2u * 3 * 4);
  auto& sphere = Component<TSphere>(*file, 1);
  EXPECT_EQ(sphere.Longitude, 8);
  EXPECT_EQ(sphere.Latitude, 4);
  EXPECT_EQ(sphere.Vertices.size(), 40u);
  auto& cylinder = Component<TCylinder>(*file, 2);
  EXPECT_EQ(cylinder.TopDiameter, 9.0f);
  EXPECT_EQ(cylinder.Vertices.size(), 30u);
}

// The texture coordinates are alike, so that they add no drawn vertices.
TEST(ObjectReader, Faces) {
  auto file = ReadScene(R"(object { "o" mesh {
      points { (0 0 0) (1 0 0) (1 1 0) (0 1 0) }
      texcoords { (0 0) (0 0) (0 0) (0 0) }
      faces { 4 4 0 -1 ( (0 0) (1 1) (2 2) (3 3) )
              3 6 1 -1 ( (0 7 0) (1 7 1) (2 7 2) ) 3 0 2 -1 ((0)(2)(3)) }
      faces { 3 1 0 -1 ( (3) (2) (1) ) } } })");
  auto& mesh = Component<TMesh>(*file, 0);
  // A second faces chunk appends rather than replaces: three faces from the first chunk plus one
  // gives four.
  ASSERT_EQ(mesh.FaceCount(), 4u);
  const TFaceView first = mesh.Face(0);
  EXPECT_EQ(first.Flags, 4);
  EXPECT_EQ(Listed(first.Points), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(Listed(first.TexCoords), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(mesh.Face(1).Material, 1);
  EXPECT_EQ(Listed(mesh.Face(1).Points), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(Listed(mesh.Face(1).TexCoords), (std::vector<int32_t>{0, 1, 2}));
  // The third face has flags 0, and its corners give only a point each, so it has no
  // texture-coordinate list.
  EXPECT_TRUE(mesh.Face(2).TexCoords.empty());
  EXPECT_EQ(Listed(mesh.Face(3).Points), (std::vector<int32_t>{3, 2, 1}));
  EXPECT_EQ(mesh.Normals.size(), 4u);
}

TEST(ObjectReader, MeshLists) {
  auto file = ReadScene(std::string(R"(object { "o" mesh {
      faces { 3 0 0 -1 ( (0) (1) (2) ) }
      materiallist { materialname { "a" } materialname { "b" } }
      materiallist { materialname { "a" } }
      edges { (0 1) (1 2) } texcoords { (0 0) } smoothangle { 45 } material { "m" }
      points { (9 9 9) } points { (0 0 0) (1 0 0) (0 1 0) } } })"));
  auto& mesh = Component<TMesh>(*file, 0);
  // Unlike points, materiallist chunks accumulate: two names, then one more, gives three entries.
  ASSERT_EQ(mesh.MaterialList.size(), 3u);
  EXPECT_EQ(mesh.MaterialList[2].Name, "a");
  EXPECT_EQ(mesh.Vertices.size(), 3u);  // the second points chunk replaces the first
  EXPECT_EQ(mesh.SmoothAngle, 45.0f);
  EXPECT_EQ(mesh.MaterialName, "m");
}

TEST(ObjectReader, SubdivisionsReadLikeMeshesButEdges) {
  // The subdivision takes the same points and faces body as a mesh, and its missing base still
  // gives w = 1. The group holds two meshes as its children.
  auto file = ReadScene(std::string(R"(object { "o" subdivision { working { 1 } divisions { 3 } )") + kTriangle +
                        " } group { name { \"g\" } mesh { " + kTriangle + " } mesh { " + kTriangle + " } } }");
  auto& sub = Component<TSubdivision>(*file, 0);
  EXPECT_EQ(sub.Working, 1);
  EXPECT_EQ(sub.Divisions, 3);
  EXPECT_EQ(sub.Base.Orientation.w, 1.0f);
  EXPECT_EQ(sub.Normals.size(), 3u);
  EXPECT_EQ(Component<TGroup>(*file, 1).Children.Count(), 2);
}

TEST(ObjectReader, Failures) {
  struct Case {
    const char* text;
    bool parseError;  // else a conversion error
  };
  // Bad structure raises EParserError, while "-0" is a conversion error because integer reading
  // accepts no sign. The cases also reject edges in a subdivision, a cube or subdivision inside a
  // group, a face count that disagrees with its corners, an unclosed chunk and an object without a
  // name.
  const Case cases[] = {
      {R"(object { "o" subdivision { edges { } } })", true},
      {R"(object { "o" group { cube { } } })", true},
      {R"(object { "o" group { subdivision { } } })", true},
      {R"(object { "o" mesh { faces { 3 0 0 -2 ( (0) (1) (2) ) } } })", true},
      {R"(object { "o" mesh { faces { 3 0 0 -1 ( (0) (1) ) } } })", true},
      {R"(object { "o" mesh { faces { 2 0 0 -1 ( (0) (1) (2) ) } } })", true},
      {R"(object { "o" mesh { faces { 3 0 0 -1 ( (-0) (1) (2) ) } } })", false},
      {R"(object { "o" mesh { points { (0 0 0) /* ( */ } } })", true},
      {R"(object { "o" mesh { points { (0 0 0) )", true},
      {R"(object { mesh { } })", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.parseError) {
      EXPECT_THROW(ReadScene(c.text), EParserError);
    } else {
      EXPECT_THROW(ReadScene(c.text), EConvertError);
    }
  }
}

// A face must have three points that its mesh has: anything else cannot be lit, drawn or
// skinned without reading outside the mesh, so the load fails.
TEST(ObjectReader, FacesOutsideTheirMeshFail) {
  // Cases: an index past the last point, too few corners, no corners, and an index at INT32_MAX.
  for (const char* faces : {"3 0 0 -1 ( (0) (1) (3) )", "2 0 0 -1 ( (0) (1) )", "0 0 0 -1 ( )",
                            "3 0 0 -1 ( (0) (1) (2147483647) )"}) {
    SCOPED_TRACE(faces);
    const std::string text = std::string(R"(object { "o" mesh { points { (0 0 0) (1 0 0) (0 1 0) } faces { )") +
                             faces + " } } }";
    EXPECT_THROW(ReadScene(text), std::runtime_error);
  }
  // Points given after the faces count: indexes are checked when the chunk ends.
  EXPECT_NO_THROW(ReadScene(R"(object { "o" mesh { faces { 3 0 0 -1 ((0)(1)(2)) } points { (0 0 0)(1 0 0)(0 1 0) } } })"));
}
