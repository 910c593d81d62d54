// Where a node stands: glTF's translation, rotation and uniform scale.
#pragma once
#include <string>

#include "morvel/Types.h"

namespace tinygltf {
class Node;
}

namespace morvel {

struct GltfPlacement {
  std::string Name;
  Vec3 Location;
  Quat Orientation;  // normalised when written; one without a direction turns nothing
  float Scale = 1;
};

// Sets the node's name and, where they differ from glTF's defaults, its translation,
// rotation and scale. Values that are not numbers are left at the defaults.
void PlaceNode(tinygltf::Node& node, const GltfPlacement& placement);

}  // namespace morvel
