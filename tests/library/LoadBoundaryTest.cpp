// The C boundary: every name and every file gives a scene or null, never a crash, a hang
// or a leak (the sanitizer build checks the last).
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "anim8or/Ani8File.h"
#include "api/SceneState.h"
#include "morvel.h"
#include "tests/support/TestFiles.h"

namespace {
// A handle is the C++ API's scene.
TAni8File* Scene(An8Scene handle) { return reinterpret_cast<morvel::Scene*>(handle)->Internal().File.get(); }

bool Loads(const std::string& text) {
  TTempFile file(text);
  An8Scene scene = an8Load(file.Path().c_str());
  an8Release(scene);
  return scene != nullptr;
}

std::string Cube(const std::string& divisions) {
  return "object { \"o\" cube { scale { 1 1 1 } divisions { " + divisions + " } } }";
}
}  // namespace

TEST(LoadBoundary, EmptyFileLoadsWithEmptyLists) {
  TTempFile file("");
  An8Scene scene = an8Load(file.Path().c_str());
  ASSERT_NE(scene, nullptr);
  TAni8File& ani = *Scene(scene);
  EXPECT_EQ(ani.Objects.Count() + ani.Figures.Count() + ani.Textures.Count() + ani.Sequences.Count() +
                ani.Materials.Count(),
            0);
  EXPECT_EQ(ani.Sequence, nullptr);
  EXPECT_EQ(ani.Frame, 0);
  EXPECT_TRUE(ani.Vertices.empty() && ani.Normals.empty() && ani.Weights.empty());
  an8Release(scene);
}

TEST(LoadBoundary, NamesThatAreNotReadableFiles) {
  EXPECT_EQ(an8Load(nullptr), nullptr);
  EXPECT_EQ(an8Load(""), nullptr);
  EXPECT_EQ(an8Load("/nonexistent/morvel/file.an8"), nullptr);
  EXPECT_EQ(an8Load("/tmp"), nullptr);
  EXPECT_EQ(an8Load("/dev/null"), nullptr);
  EXPECT_EQ(an8Load("/dev/zero"), nullptr);
  EXPECT_EQ(an8Load(std::string(100000, 'a').c_str()), nullptr);
  EXPECT_EQ(an8Load("\xff\xfe/\x01\x7f.an8"), nullptr);
  // A FIFO without a writer must not block the load.
  const std::string fifo = ::testing::TempDir() + "morvel-fifo.an8";
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(an8Load(fifo.c_str()), nullptr);
  unlink(fifo.c_str());
}

TEST(LoadBoundary, FirstTokenNotAKeywordLoads) {
  EXPECT_TRUE(Loads("{ object { \"o\" } }"));
  EXPECT_TRUE(Loads(std::string("\0object", 7)));
  EXPECT_TRUE(Loads(std::string(1, '\0')));
}

TEST(LoadBoundary, ParseErrorsAnywhereGiveNull) {
  EXPECT_FALSE(Loads("header { version { \"1\" } }\ncamera { }"));
  EXPECT_FALSE(Loads("object { \"o\" cube { scale { 1 1 } } }"));
  EXPECT_FALSE(Loads("object { \"o\" "));
}

TEST(LoadBoundary, HugeLinesAndNestingLoadQuickly) {
  // One line of several megabytes, and a skipped chunk nested a million deep.
  EXPECT_TRUE(Loads("description { \"" + std::string(8 << 20, 'x') + "\" }"));
  // Millions of lines, broken by CR alone and by CR LF.
  EXPECT_TRUE(Loads(std::string(4 << 20, '\r') + "object { \"o\" }\n"));
  EXPECT_TRUE(Loads([] {
    std::string s;
    for (int i = 0; i < 1000000; ++i) s += "\r\n";
    return s + "object { \"o\" }";
  }()));
  // Many points chunks over several lines each: counting them looks ahead and comes back.
  EXPECT_TRUE(Loads([] {
    std::string s = "object { \"o\"\n";
    for (int i = 0; i < 50000; ++i) s += " mesh {\n  points {\n   (0 0 0) (1 0 0)\n   (0 1 0)\n  }\n  faces { 3 0 0 -1 ((0)(1)(2)) }\n }\n";
    return s + "}\n";
  }()));
  EXPECT_TRUE(Loads("description " + std::string(1000000, '{') + std::string(1000000, '}')));
  EXPECT_FALSE(Loads("description " + std::string(1000000, '{')));
  EXPECT_TRUE(Loads("scene { \"s\" camera " + std::string(1000000, '{') + std::string(1000000, '}') + " }"));
  EXPECT_FALSE(Loads("scene { \"s\" camera " + std::string(1000000, '{')));
  EXPECT_FALSE(Loads("object { \"o\" mesh { points { " + std::string(4 << 20, '(') + "} } }"));
}

TEST(LoadBoundary, VertexLimit) {
  // 6 * (d + 1)^2 vertices: d = 835 fits under the limit, d = 836 does not.
  EXPECT_TRUE(Loads(Cube("835 835 835")));
  EXPECT_FALSE(Loads(Cube("836 836 836")));
  // Counts whose total overflows 32 bits.
  EXPECT_FALSE(Loads(Cube("2147483647 2147483647 2147483647")));
  EXPECT_FALSE(Loads("object { \"o\" sphere { longlat { 2147483647 2147483647 } } }"));
  EXPECT_FALSE(Loads("object { \"o\" cylinder { longlat { 65536 65536 } } }"));
  // No vertices, whatever the latitude: nothing may loop over it.
  EXPECT_TRUE(Loads("object { \"o\" cylinder { longlat { 0 2147483647 } } sphere { longlat { 0 2147483647 } } }"));
  // The limit is per scene: two cubes that fit alone do not fit together.
  EXPECT_FALSE(Loads("object { \"o\" cube { divisions { 600 600 600 } } cube { divisions { 600 600 600 } } }"));
}

TEST(LoadBoundary, LoadsAreIndependent) {
  TTempFile file("object { \"o\" cube { scale { 1 1 1 } divisions { 1 1 1 } } }");
  An8Scene a = an8Load(file.Path().c_str());
  An8Scene b = an8Load(file.Path().c_str());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  an8Release(a);
  EXPECT_EQ(Scene(b)->Objects[0]->Components[0]->VertexCount(), 24);
  an8Release(b);
  an8Release(nullptr);
}
