#include <cmath>

#include "morvel/Scene.h"
#include "morvel/Types.h"

namespace morvel {

Vec3 Bounds::Center() const { return {(Min.X + Max.X) / 2, (Min.Y + Max.Y) / 2, (Min.Z + Max.Z) / 2}; }

float Bounds::Size() const {
  const double x = double(Max.X) - Min.X, y = double(Max.Y) - Min.Y, z = double(Max.Z) - Min.Z;
  return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

bool operator==(const Shown& a, const Shown& b) { return a.Kind == b.Kind && a.Index == b.Index; }

}  // namespace morvel
