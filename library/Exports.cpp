// The library's C boundary: three thin wrappers over the C++ API, which never throws; the
// catch-all stays so that nothing can cross into C.
#include <string>

#include "morvel.h"
#include "morvel/Scene.h"

namespace {
morvel::Scene* SceneOf(An8Scene scene) { return reinterpret_cast<morvel::Scene*>(scene); }
}  // namespace

extern "C" AN8_EXPORT An8Scene AN8_CALL an8Load(const char* FileName) {
  try {
    morvel::LoadResult result = morvel::Load(FileName ? FileName : "");
    return reinterpret_cast<An8Scene>(result.Scene.release());
  } catch (...) {
    return nullptr;
  }
}

extern "C" AN8_EXPORT void AN8_CALL an8Render(An8Scene Scene) {
  if (Scene) SceneOf(Scene)->Draw();
}

extern "C" AN8_EXPORT void AN8_CALL an8Release(An8Scene Scene) { delete SceneOf(Scene); }
