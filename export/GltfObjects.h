// Objects as glTF node trees: a node per component, placed in its parent's frame, with
// the component's mesh; groups nest their components' nodes.
#pragma once
#include "export/GltfPlacement.h"

namespace morvel {

struct GltfBuild;

// Places object (an index into SceneGeometry::Objects); returns the node that holds it.
int PlaceObject(GltfBuild& build, int object, const GltfPlacement& placement);

}  // namespace morvel
