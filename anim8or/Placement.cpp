#include "anim8or/Placement.h"

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"

void ApplyBase(TMatrixStack& stack, const TPlacement& base) {
  stack.Translate(base.Origin.x, base.Origin.y, base.Origin.z);
  ApplyQuaternion(stack, base.Orientation);
}
