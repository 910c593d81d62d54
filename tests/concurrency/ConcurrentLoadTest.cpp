// Loads on several threads at once give the scenes that loading one file after another
// gives. The ThreadSanitizer build of this test (MORVEL_TSAN, run by scripts/test.sh)
// also proves that the loads share no memory.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "anim8or/DrawTarget.h"
#include "api/SceneState.h"
#include "morvel/Scene.h"
#include "tests/support/TestFiles.h"

namespace {
// FNV-1a over everything a draw sends: primitives, the placed vertices and normals of
// every element, lighting and material colours.
class TFingerprintTarget final : public TDrawTarget {
 public:
  TMatrix4 BeginDraw() override { return IdentityMatrix(); }
  void EndDraw(const TMatrix4&) override {}
  void EnableArray(TClientArray array) override { Add('A', int(array)); }
  void DisableArray(TClientArray array) override { Add('a', int(array)); }
  void SetArrays(const TVector3* vertices, const TVector3* normals, int count) override {
    Vertices = vertices;
    Normals = normals;
    Add('S', count);
  }
  void LoadMatrix(const TMatrix4& m) override { Add('L', m); }
  void Begin(TPrimitiveMode mode) override { Add('B', int(mode)); }
  void Element(int index) override {
    Add('E', index);
    Add('v', Vertices[index]);
    Add('n', Normals[index]);
  }
  void End() override { Add('e', 0); }
  void EnableLighting() override { Add('I', 0); }
  void EnableLight0() override { Add('0', 0); }
  void Material(TMaterialParameter parameter, const float rgba[4]) override {
    Add('M', int(parameter));
    for (int i = 0; i < 4; ++i) Add('c', rgba[i]);
  }

  template <typename T>
  void Add(char tag, const T& value) {
    Bytes(&tag, 1);
    Bytes(&value, sizeof value);
  }
  uint64_t Hash = 14695981039346656037ull;

 private:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) Hash = (Hash ^ p[i]) * 1099511628211ull;
  }
  const TVector3* Vertices = nullptr;
  const TVector3* Normals = nullptr;
};

// What a load of path gives: its drawing at frames 0 and 7 and its bounds, or its reason.
uint64_t Fingerprint(const std::string& path) {
  TFingerprintTarget target;
  morvel::LoadResult result = morvel::Load(path);
  if (!result) {
    target.Add('F', int(result.Error.Kind));
    for (const char c : result.Error.Message) target.Add('m', c);
    return target.Hash;
  }
  morvel::Scene& scene = *result.Scene;
  for (const int frame : {0, 7}) {
    scene.SetFrame(frame);
    DrawShown(*scene.Internal().File, scene.Internal().Shown, target);
    const morvel::Bounds box = scene.GetBounds();
    target.Add('b', box.Min);
    target.Add('B', box.Max);
  }
  target.Add('T', scene.GetContents().Materials.size());
  return target.Hash;
}

// Two files of the same material name in different colours: a material resolved into the
// wrong scene changes the drawing.
std::string ColouredBox(int red, int blue) {
  return "material { \"paint\" surface { diffuse { rgb { " + std::to_string(red) + " 0 " + std::to_string(blue) +
         " } factor { 1 } } } }\n"
         "object { \"box\" cube { material { \"paint\" } scale { 1 1 1 } divisions { 2 2 2 } } }\n";
}

// A bumpy grid with enough corners to be smoothed on two threads of its own.
std::string LargeGrid() {
  constexpr int kSide = 130;
  std::string text = "object { \"grid\" mesh { smoothangle { 30 } points {";
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i)
      text += " (" + std::to_string(i) + " " + std::to_string((i * 7 + j * 13) % 5) + " " + std::to_string(j) + ")";
  text += " } faces {";
  for (int j = 0; j + 1 < kSide; ++j)
    for (int i = 0; i + 1 < kSide; ++i) {
      const int a = j * kSide + i;
      text += " 4 0 0 -1 ( (" + std::to_string(a) + ") (" + std::to_string(a + kSide) + ") (" +
              std::to_string(a + kSide + 1) + ") (" + std::to_string(a + 1) + ") )";
    }
  return text + " } } }\n";
}
}  // namespace

TEST(ConcurrentLoads, MatchLoadsOneAfterAnother) {
  const TTempFile red(ColouredBox(255, 0)), blue(ColouredBox(0, 255)), grid(LargeGrid());
  std::vector<std::string> paths = {SourcePath("examples/robot.an8"), red.Path(), blue.Path(), grid.Path()};
  if (const std::string corpus = CorpusDir(); !corpus.empty())
    for (const char* name : {"Cat.an8", "Weights_Complex.an8", "Cube_X13_Y11_Z7_Mesh.an8", "Geo_6_Mesh.an8",
                             "Normals_Not_Smooth.an8", "Cylinder_Lon11_Lat7.an8"})
      paths.push_back(corpus + "/" + name);

  std::vector<uint64_t> sequential;
  for (const std::string& path : paths) sequential.push_back(Fingerprint(path));
  ASSERT_NE(sequential[1], sequential[2]);

  constexpr int kThreads = 8, kRounds = 3;
  std::vector<std::vector<uint64_t>> seen(kThreads, std::vector<uint64_t>(paths.size() * kRounds));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each thread starts at another file, so different files load at the same moment.
      for (size_t k = 0; k < paths.size() * kRounds; ++k) {
        const size_t file = (k + size_t(t)) % paths.size();
        seen[size_t(t)][k] = Fingerprint(paths[file]);
      }
    });
  for (std::thread& thread : threads) thread.join();

  for (int t = 0; t < kThreads; ++t)
    for (size_t k = 0; k < paths.size() * kRounds; ++k) {
      const size_t file = (k + size_t(t)) % paths.size();
      EXPECT_EQ(seen[size_t(t)][k], sequential[file]) << paths[file] << " on thread " << t;
    }
}
