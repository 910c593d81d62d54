// Where the vertices of what a scene shows end up, measured by drawing it in OpenGL's
// feedback mode: the framing fits those rather than the corners of the bounding box, so a
// round or sparse model fills the window as much as a box would.
#pragma once
#include <vector>

#include "GLTypes/VectorTypes.h"

namespace morvel {
class Scene;
}

// Draws scene into the current context in feedback mode under the modelview matrix view
// (with no projection and no culling) and returns every vertex it sends, as view places
// it. view must bring everything drawn within the cube from -1 to 1, or what lies outside
// is cut away. Nothing reaches the frame, and every state it changes is as before
// afterwards. Empty when the scene draws nothing, or more than the measure holds (then
// the caller keeps to the bounding box).
std::vector<TVector3> DrawnPoints(const morvel::Scene& scene, const TMatrix4& view);
