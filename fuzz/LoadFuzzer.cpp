// Coverage-guided fuzzing of the whole load, of the draw traversal and of the conversion
// to glTF: the input's bytes become a file that the C++ API loads, and a scene that loads
// is drawn through a target that checks every element it is sent against the arrays set
// for it, listed, measured and converted to a .glb in memory. Any crash, hang, leak,
// sanitizer report or out-of-range element is a finding.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "anim8or/DrawTarget.h"
#include "api/SceneState.h"
#include "export/GltfExport.h"

namespace {
class TCheckingTarget : public TDrawTarget {
 public:
  TMatrix4 BeginDraw() override { return IdentityMatrix(); }
  void EndDraw(const TMatrix4&) override {}
  void EnableArray(TClientArray) override {}
  void DisableArray(TClientArray) override {}
  void SetArrays(const TVector3* vertices, const TVector3* normals, int count) override {
    Vertices = vertices;
    Normals = normals;
    Count = count;
  }
  void LoadMatrix(const TMatrix4&) override {}
  void Begin(TPrimitiveMode) override {}
  void Element(int index) override {
    if (index < 0 || index >= Count) std::abort();
    // Touch both elements, so the sanitizer sees a read outside the arrays.
    Sum += Vertices[index].x + Normals[index].x;
  }
  void End() override {}
  void EnableLighting() override {}
  void EnableLight0() override {}
  void Material(TMaterialParameter, const float*) override {}

  volatile float Sum = 0;

 private:
  const TVector3* Vertices = nullptr;
  const TVector3* Normals = nullptr;
  int Count = 0;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int fd = memfd_create("morvel-fuzz", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  const morvel::LoadResult result = morvel::Load(path);
  if (!result) return 0;
  const morvel::Scene::State& state = result.Scene->Internal();
  TCheckingTarget target;
  DrawShown(*state.File, state.Shown, target);
  result.Scene->GetContents();
  result.Scene->GetBounds();
  // The conversion walks every object, figure and sequence, not only what is shown.
  std::vector<unsigned char> glb;
  morvel::ExportGlb(*result.Scene, {}, glb);
  return 0;
}
