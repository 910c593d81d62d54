/*
 * Writes a placement into a glTF node, leaving out each property that equals glTF's default or is
 * not finite, so that the node keeps the default there.
 */
#include "export/GltfPlacement.h"

#include <tiny_gltf.h>

#include <cmath>

namespace morvel {

void PlaceNode(tinygltf::Node& node, const GltfPlacement& placement) {
  node.name = placement.Name;
  const Vec3& t = placement.Location;
  if (std::isfinite(t.X) && std::isfinite(t.Y) && std::isfinite(t.Z) && (t.X != 0 || t.Y != 0 || t.Z != 0))
    node.translation = {t.X, t.Y, t.Z};
  const Quat& q = placement.Orientation;
  const double length = std::sqrt(double(q.X) * q.X + double(q.Y) * q.Y + double(q.Z) * q.Z + double(q.W) * q.W);
  // A zero or non-finite quaternion, or one with no axis part such as (0, 0, 0, 2), leaves the
  // rotation unset.
  if (length > 0 && std::isfinite(length) && (q.X != 0 || q.Y != 0 || q.Z != 0)) {
    // Written as floats, so that a reader that reads floats finds them unit length.
    node.rotation = {static_cast<float>(q.X / length), static_cast<float>(q.Y / length),
                     static_cast<float>(q.Z / length), static_cast<float>(q.W / length)};
  }
  const float s = placement.Scale;
  if (std::isfinite(s) && s != 1) node.scale = {s, s, s};
}

}  // namespace morvel
