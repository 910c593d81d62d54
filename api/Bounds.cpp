// The bounds of what is shown, measured by drawing it into a measuring target.
#include "anim8or/MeasuringTarget.h"
#include "api/SceneState.h"
#include "morvel/Scene.h"

namespace morvel {

Bounds Scene::GetBounds() const {
  TMeasuringTarget target;
  DrawShown(*S->File, S->Shown, target);
  Bounds box;
  if (target.Empty) return box;
  box.Empty = false;
  box.Min = {target.Min.x, target.Min.y, target.Min.z};
  box.Max = {target.Max.x, target.Max.y, target.Max.z};
  return box;
}

}  // namespace morvel
