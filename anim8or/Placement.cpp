#include "anim8or/Placement.h"

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"

void ApplyBase(TMatrixStack& stack, const TPlacement& base) {
  stack.Translate(base.Origin.x, base.Origin.y, base.Origin.z);
  ApplyQuaternion(stack, base.Orientation);
}

void ApplyScale(TMatrixStack& stack, float scale) {
  // Scaling the first three columns is that product without its zero terms, so a scale of
  // 1 leaves every entry as it was, infinities included.
  TMatrix4 m = stack.Current();
  for (int i = 0; i < 12; ++i) m.m[i] *= scale;
  stack.Load(m);
}
