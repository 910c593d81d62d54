/*
 * Helpers for the public value types: the centre and diagonal length of bounds, equality of Shown
 * by kind and index, and lower-case names for each error, shown and component kind.
 */
#include <cmath>

#include "morvel/Contents.h"
#include "morvel/Scene.h"
#include "morvel/Types.h"

namespace morvel {

Vec3 Bounds::Center() const { return {(Min.X + Max.X) / 2, (Min.Y + Max.Y) / 2, (Min.Z + Max.Z) / 2}; }

float Bounds::Size() const {
  // The differences are taken in double before squaring; for Min (0,0,0) and Max (3,4,12) the
  // result is 13.
  const double x = double(Max.X) - Min.X, y = double(Max.Y) - Min.Y, z = double(Max.Z) - Min.Z;
  return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

// Name is ignored, so a Shown found by name equals the same entry from Showable.
bool operator==(const Shown& a, const Shown& b) { return a.Kind == b.Kind && a.Index == b.Index; }

std::string_view KindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::None: return "none";
    case ErrorKind::Io: return "io";
    case ErrorKind::Parse: return "parse";
    case ErrorKind::Unresolved: return "unresolved";
    case ErrorKind::Limit: return "limit";
    // Invalid falls through to the return after the switch, as do values outside the listed ones.
    case ErrorKind::Invalid: break;
  }
  return "invalid";
}

std::string_view KindName(ShownKind kind) {
  switch (kind) {
    case ShownKind::Object: return "object";
    case ShownKind::Figure: return "figure";
    case ShownKind::Sequence: return "sequence";
    case ShownKind::Scene: break;
  }
  return "scene";
}

std::string_view KindName(ComponentKind kind) {
  switch (kind) {
    case ComponentKind::Cube: return "cube";
    case ComponentKind::Sphere: return "sphere";
    case ComponentKind::Cylinder: return "cylinder";
    case ComponentKind::Mesh: return "mesh";
    case ComponentKind::Subdivision: return "subdivision";
    case ComponentKind::Group: break;
  }
  return "group";
}

}  // namespace morvel
