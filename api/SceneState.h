// What a morvel::Scene holds: the loaded file, the path it came from, what is shown and the
// frame. Private to the library: the API's implementation and the exporter read it.
#pragma once
#include <memory>
#include <string>

#include "anim8or/Ani8File.h"
#include "anim8or/DrawCache.h"
#include "anim8or/Drawing.h"
#include "morvel/Scene.h"

struct morvel::Scene::State {
  std::unique_ptr<TAni8File> File;
  std::string Path;
  // When Shown is a sequence, it is the one selected in File, posed at Frame.
  TShown Shown;
  int Frame = 0;
  // Draw's prepared draw of what is shown.
  TDrawCache Cache;
};
