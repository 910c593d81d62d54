// The lifetimes of bones and named objects: each frees its lists in an order of its own.
#include "anim8or/Figures.h"

TBone::TBone() { Orientation.w = 1.0f; }

// Named objects before child bones, so a tree is freed in preorder, as it was read; member
// destruction would free the children first.
TBone::~TBone() {
  NamedObjects.Clear();
  Children.Clear();
}

// The links before the weights that index them; member destruction would free the weights
// first.
TNamedObject::~TNamedObject() { WeightedBy.Clear(); }
