/*
 * Builds the modeller's built-in grey material once, on first request, and hands every caller a
 * reference to that one constant.
 */
#include "anim8or/DefaultMaterial.h"

#include "anim8or/Materials.h"

namespace {
TMaterial MakeDefaultMaterial() {
  TMaterial material;
  material.Name = " -- default --";
  TSurface& s = material.Surface;
  s.Rgb = {224, 224, 224};
  s.Ambiant = {{224, 224, 224}, 0.3f, "", 0, 0};
  s.Diffuse = {{224, 224, 224}, 0.7f, "", 0, 0};
  s.Specular = {{255, 255, 255}, 0.2f, "", 0, 0};
  s.Emissive = {{0, 0, 0}, 0.0f, "", 0, 0};
  s.Alpha = 255;
  s.PhongSize = 32;
  return material;
}
}  // namespace

// C++ initialises the local static exactly once, even when first calls come from several threads
// at once.
const TMaterial& DefaultMaterial() {
  // Built once and never changed.
  static const TMaterial material = MakeDefaultMaterial();
  return material;
}
