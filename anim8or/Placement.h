// Placing a component or a named object by its base and scale, shared by skinning and
// drawing.
#pragma once
#include "GLTypes/VectorTypes.h"

class TMatrixStack;

// Multiplies the stack's current matrix on the right: translate by base's Origin, then
// rotate by its Orientation.
void ApplyBase(TMatrixStack& stack, const TPlacement& base);
// Multiplies the stack's current matrix on the right by a uniform scale.
void ApplyScale(TMatrixStack& stack, float scale);
