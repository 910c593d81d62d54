// The library's C boundary: the only place that catches.
#include <string>

#include "anim8or/Ani8File.h"
#include "anim8or/Drawing.h"
#include "morvel.h"

namespace {
TAni8File* SceneOf(An8Scene scene) { return reinterpret_cast<TAni8File*>(scene); }
}  // namespace

extern "C" AN8_EXPORT An8Scene AN8_CALL an8Load(const char* FileName) {
  try {
    const std::string name = FileName ? FileName : "";
    return reinterpret_cast<An8Scene>(new TAni8File(name));
  } catch (...) {
    return nullptr;
  }
}

extern "C" AN8_EXPORT void AN8_CALL an8Render(An8Scene Scene) {
  if (Scene) RenderScene(*SceneOf(Scene));
}

extern "C" AN8_EXPORT void AN8_CALL an8Release(An8Scene Scene) { delete SceneOf(Scene); }
