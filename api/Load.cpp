// Loading a scene: the load pipeline (library/LoadPipeline.cpp) with every failure turned
// into its reason.
#include <utility>

#include "api/Errors.h"
#include "api/SceneState.h"
#include "morvel/Scene.h"

namespace morvel {

LoadResult Load(const std::string& path) {
  LoadResult result;
  try {
    auto state = std::make_unique<Scene::State>();
    state->Path = path;
    state->File = std::make_unique<TAni8File>(path);
    state->Shown = DefaultShown(*state->File);
    state->Frame = state->File->Frame;
    result.Scene = std::make_unique<Scene>(std::move(state));
  } catch (...) {
    result.Scene.reset();
    result.Error = ErrorOfCurrentException();
  }
  return result;
}

}  // namespace morvel
