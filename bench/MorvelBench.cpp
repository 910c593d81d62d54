// How fast morvel loads, poses and draws, each beside the floor it cannot beat or a peer:
//   load:  reading the bytes and scanning once for "(", and reading them and converting
//          every number with std::from_chars; tinyobjloader and assimp loading the same
//          grid written as .obj, when the benchmark was built with them;
//   draw:  the draw Scene::Draw replays, the traversal's own draw, and the first draw in a
//          new context, beside the same triangles drawn with one glDrawElements call from
//          client arrays;
//   memory: peak and resident bytes per vertex while and after a large mesh loads.
// Every row runs kRepetitions times; the closing table gives each row's minimum and median
// as a ratio to its floor or peer. The rows run warm: the process keeps the memory it was
// given, so the kernel's cost of handing over fresh pages (which varies tenfold between
// machines) weighs on no row after its first iteration.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "anim8or/Ani8File.h"
#include "anim8or/DrawTarget.h"
#include "anim8or/Drawing.h"
#include "anim8or/Posing.h"
#include "api/SceneState.h"
#include "bench/PeerLoaders.h"
#include "bench/RatioTable.h"
#include "bench/SceneFiles.h"
#include "library/FileText.h"
#include "morvel.h"
#include "tests/support/HeadlessGL.h"

namespace {
constexpr int kRepetitions = 7;

struct TSceneFile {
  const char* Name;
  std::string Path;
  size_t Bytes = 0;
};

struct TBenchFiles {
  std::vector<TSceneFile> Scenes;
  TSceneFile GridObj;  // mesh_1M's grid as .obj
};

std::string WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  return path.string();
}

TBenchFiles WriteFiles() {
  const auto dir = std::filesystem::temp_directory_path() / "morvel-bench";
  std::filesystem::create_directories(dir);
  TBenchFiles files;
  const std::pair<const char*, std::string> texts[] = {
      {"mesh_1M", LargeMeshText(1000000)},
      {"primitives_3000", ManyPrimitivesText(3000)},
      {"figure_1000_bones", ManyBonesText(1000)},
  };
  for (const auto& [name, text] : texts)
    files.Scenes.push_back({name, WriteFile(dir / (std::string(name) + ".an8"), text), text.size()});
  const std::string obj = LargeMeshObjText(1000000);
  files.GridObj = {"mesh_1M", WriteFile(dir / "mesh_1M.obj", obj), obj.size()};
  return files;
}

void BM_Load(benchmark::State& state, const TSceneFile* scene) {
  for (auto _ : state) {
    An8Scene handle = an8Load(scene->Path.c_str());
    if (!handle) state.SkipWithError("load failed");
    an8Release(handle);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene->Bytes));
}

void BM_LoadPeer(benchmark::State& state, const TSceneFile* obj, bool (*load)(const std::string&)) {
  for (auto _ : state)
    if (!load(obj->Path)) state.SkipWithError("load failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(obj->Bytes));
}

void BM_FloorScan(benchmark::State& state, const TSceneFile* scene) {
  for (auto _ : state) {
    const std::string text = ReadFileText(scene->Path);
    benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '('));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene->Bytes));
}

void BM_FloorNumbers(benchmark::State& state, const TSceneFile* scene) {
  auto isNumberChar = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; };
  for (auto _ : state) {
    const std::string text = ReadFileText(scene->Path);
    double sum = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
      if (!isNumberChar(*p)) {
        ++p;
        continue;
      }
      const char* q = p;
      while (q < end && isNumberChar(*q)) ++q;
      float value = 0;
      std::from_chars(p, q, value);
      sum += value;
      p = q;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene->Bytes));
}

// Records what a draw emits as plain triangles, for the floor.
class TTriangleCollector : public TDrawTarget {
 public:
  std::vector<TVector3> Positions, Normals;
  std::vector<uint32_t> Indices;

  TMatrix4 BeginDraw() override { return IdentityMatrix(); }
  void EndDraw(const TMatrix4&) override {}
  void EnableArray(TClientArray) override {}
  void DisableArray(TClientArray) override {}
  void SetArrays(const TVector3* v, const TVector3* n, int) override {
    V = v;
    N = n;
  }
  void LoadMatrix(const TMatrix4& m) override { Matrix = m; }
  void Begin(TPrimitiveMode mode) override {
    Mode = mode;
    Primitive.clear();
  }
  void Element(int index) override {
    TVector3 p;
    const TVector3& v = V[index];
    p.x = Matrix.m[0] * v.x + Matrix.m[4] * v.y + Matrix.m[8] * v.z + Matrix.m[12];
    p.y = Matrix.m[1] * v.x + Matrix.m[5] * v.y + Matrix.m[9] * v.z + Matrix.m[13];
    p.z = Matrix.m[2] * v.x + Matrix.m[6] * v.y + Matrix.m[10] * v.z + Matrix.m[14];
    Primitive.push_back(static_cast<uint32_t>(Positions.size()));
    Positions.push_back(p);
    Normals.push_back(N[index]);
  }
  void End() override {
    const auto& e = Primitive;
    auto tri = [this](uint32_t a, uint32_t b, uint32_t c) { Indices.insert(Indices.end(), {a, b, c}); };
    if (Mode == TPrimitiveMode::Quads) {
      for (size_t i = 0; i + 3 < e.size(); i += 4) tri(e[i], e[i + 1], e[i + 2]), tri(e[i], e[i + 2], e[i + 3]);
    } else if (Mode == TPrimitiveMode::QuadStrip) {
      for (size_t i = 0; i + 3 < e.size(); i += 2) tri(e[i], e[i + 1], e[i + 3]), tri(e[i], e[i + 3], e[i + 2]);
    } else if (Mode == TPrimitiveMode::Triangles) {
      for (size_t i = 0; i + 2 < e.size(); i += 3) tri(e[i], e[i + 1], e[i + 2]);
    } else {
      for (size_t i = 1; i + 1 < e.size(); ++i) tri(e[0], e[i], e[i + 1]);
    }
  }
  void EnableLighting() override {}
  void EnableLight0() override {}
  void Material(TMaterialParameter, const float*) override {}

 private:
  const TVector3* V = nullptr;
  const TVector3* N = nullptr;
  TMatrix4 Matrix = IdentityMatrix();
  TPrimitiveMode Mode = TPrimitiveMode::Quads;
  std::vector<uint32_t> Primitive;
};

void SetUpCamera() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.1, 0.1, -0.075, 0.075, 0.1, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -500);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

// Scene::Draw after its first draw in the context: the prepared draw replayed.
void BM_Draw(benchmark::State& state, const TSceneFile* scene) {
  THeadlessGL gl(640, 480);
  if (!gl.Ok()) return state.SkipWithError("no headless OpenGL");
  An8Scene handle = an8Load(scene->Path.c_str());
  if (!handle) return state.SkipWithError("load failed");
  SetUpCamera();
  an8Render(handle);
  glFinish();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    an8Render(handle);
    glFinish();
  }
  an8Release(handle);
}

// The traversal drawing every element through the OpenGL target, as Scene::Draw's first
// draw in a context does (which also prepares the replay).
void BM_DrawImmediate(benchmark::State& state, const TSceneFile* scene) {
  THeadlessGL gl(640, 480);
  if (!gl.Ok()) return state.SkipWithError("no headless OpenGL");
  An8Scene handle = an8Load(scene->Path.c_str());
  if (!handle) return state.SkipWithError("load failed");
  const morvel::Scene::State& loaded = reinterpret_cast<morvel::Scene*>(handle)->Internal();
  SetUpCamera();
  DrawShown(*loaded.File, loaded.Shown);
  glFinish();
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawShown(*loaded.File, loaded.Shown);
    glFinish();
  }
  an8Release(handle);
}

// The first an8Render in a new context (made, with the scene loaded, outside the timing).
void BM_FirstDraw(benchmark::State& state, const TSceneFile* scene) {
  An8Scene handle = an8Load(scene->Path.c_str());
  if (!handle) return state.SkipWithError("load failed");
  for (auto _ : state) {
    state.PauseTiming();
    {
      THeadlessGL gl(640, 480);
      if (!gl.Ok()) {
        state.SkipWithError("no headless OpenGL");
        break;
      }
      SetUpCamera();
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      state.ResumeTiming();
      an8Render(handle);
      glFinish();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  an8Release(handle);
}

void BM_DrawFloor(benchmark::State& state, const TSceneFile* scene) {
  THeadlessGL gl(640, 480);
  if (!gl.Ok()) return state.SkipWithError("no headless OpenGL");
  TAni8File file(scene->Path);
  TTriangleCollector triangles;
  RenderScene(file, triangles);
  SetUpCamera();
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, sizeof(TVector3), triangles.Positions.data());
  glNormalPointer(GL_FLOAT, sizeof(TVector3), triangles.Normals.data());
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  const auto draw = [&] {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(triangles.Indices.size()), GL_UNSIGNED_INT,
                   triangles.Indices.data());
    glFinish();
  };
  draw();
  for (auto _ : state) draw();
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  state.counters["triangles"] = double(triangles.Indices.size() / 3);
}

void BM_Pose(benchmark::State& state, const TSceneFile* scene) {
  TAni8File file(scene->Path);
  size_t influences = 0;
  for (const auto& w : file.Weights) influences += w.Influences.size();
  int frame = 0;
  for (auto _ : state) SetFrame(file, frame++ % 10);
  state.counters["vertices"] = double(file.Vertices.size());
  state.counters["ns_per_influence"] = benchmark::Counter(
      double(state.iterations()) * double(influences), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return 0;
}

// The heap in use, small blocks and mapped ones: what the process holds, without the free
// heap glibc keeps for later allocations.
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void ReportMemory(const TSceneFile& scene) {
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current size
  const long before = StatusKiB("VmRSS:");
  const size_t heapBefore = HeapInUse();
  An8Scene handle = an8Load(scene.Path.c_str());
  const long peak = StatusKiB("VmHWM:"), after = StatusKiB("VmRSS:");
  const size_t held = HeapInUse() - heapBefore;
  size_t vertices = 0;
  if (handle)
    for (const auto& object : reinterpret_cast<morvel::Scene*>(handle)->Internal().File->Objects)
      for (const auto& component : object->Components) vertices += size_t(component->VertexCount());
  an8Release(handle);
  if (vertices == 0) return;
  const double n = double(vertices);
  std::printf("memory %s: %zu vertices, file %zu bytes; held %.1f bytes/vertex after load (heap in use), "
              "resident %.1f after and %.1f at the peak while loading\n",
              scene.Name, vertices, scene.Bytes, double(held) / n, (after - before) * 1024.0 / n,
              (peak - before) * 1024.0 / n);
}

// Repeated, with the minimum and median besides Google Benchmark's own aggregates.
benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* b, benchmark::TimeUnit unit) {
  return b->Unit(unit)
      ->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}
}  // namespace

int main(int argc, char** argv) {
  const TBenchFiles files = WriteFiles();
  std::vector<TRatio> ratios;
  const auto ms = benchmark::kMillisecond;
  for (const auto& scene : files.Scenes) {
    const std::string n = scene.Name;
    Repeated(benchmark::RegisterBenchmark(("load/" + n).c_str(), BM_Load, &scene), ms);
    Repeated(benchmark::RegisterBenchmark(("floor_scan/" + n).c_str(), BM_FloorScan, &scene), ms);
    Repeated(benchmark::RegisterBenchmark(("floor_numbers/" + n).c_str(), BM_FloorNumbers, &scene), ms);
    Repeated(benchmark::RegisterBenchmark(("draw/" + n).c_str(), BM_Draw, &scene), ms);
    Repeated(benchmark::RegisterBenchmark(("draw_immediate/" + n).c_str(), BM_DrawImmediate, &scene), ms);
    Repeated(benchmark::RegisterBenchmark(("draw_first/" + n).c_str(), BM_FirstDraw, &scene), ms)->Iterations(2);
    Repeated(benchmark::RegisterBenchmark(("draw_floor/" + n).c_str(), BM_DrawFloor, &scene), ms);
    ratios.push_back({"load/" + n, "floor_scan/" + n});
    ratios.push_back({"load/" + n, "floor_numbers/" + n});
    if (n == files.GridObj.Name) {
      ratios.push_back({"load/" + n, "tinyobjloader/" + n});
      ratios.push_back({"load/" + n, "assimp/" + n});
    }
    ratios.push_back({"draw/" + n, "draw_floor/" + n});
    ratios.push_back({"draw_immediate/" + n, "draw_floor/" + n});
    ratios.push_back({"draw_first/" + n, "draw_floor/" + n});
  }
  const std::string grid = files.GridObj.Name;
  if (HasTinyObjLoader())
    Repeated(benchmark::RegisterBenchmark(("tinyobjloader/" + grid).c_str(), BM_LoadPeer, &files.GridObj,
                                          &LoadWithTinyObjLoader),
             ms);
  if (HasAssimp())
    Repeated(benchmark::RegisterBenchmark(("assimp/" + grid).c_str(), BM_LoadPeer, &files.GridObj, &LoadWithAssimp),
             ms);
  Repeated(benchmark::RegisterBenchmark("pose/figure_1000_bones", BM_Pose, &files.Scenes[2]), benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  ReportMemory(files.Scenes[0]);  // first, in a process that has allocated nothing big yet
  // Every block from the one heap, never given back: no fresh pages after the first load.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, -1);
  if (!HasTinyObjLoader() || !HasAssimp())
    std::printf("peers missing (built without%s%s): their rows are left out\n", HasTinyObjLoader() ? "" : " tinyobjloader",
                HasAssimp() ? "" : " assimp");
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatioTable(reporter, ratios);
  for (const auto& scene : files.Scenes) std::remove(scene.Path.c_str());
  std::remove(files.GridObj.Path.c_str());
  benchmark::Shutdown();
  return 0;
}
