// Scenes: object and figure elements placed for showing together.
#pragma once
#include <string>

#include "GLTypes/VectorTypes.h"
#include "anim8or/ObjectList.h"

class TFigure;
class TObject3D;

// An object or figure placed in a scene: moved to Location, turned by Orientation and
// scaled by Scale.
class TSceneElement {
 public:
  enum class TKind { Object, Figure };

  TKind Kind = TKind::Object;
  std::string Name;        // the element's own name
  std::string TargetName;  // the object or figure it shows
  TVector3 Location;
  TQuaternion Orientation{0, 0, 0, 1};
  float Scale = 1;
  TObject3D* Object = nullptr;  // references, resolved after reading; none if unnamed
  TFigure* Figure = nullptr;
};

class TScene {
 public:
  std::string Name;
  int32_t Frames = 0;
  TObjectList<TSceneElement> Elements;
};
