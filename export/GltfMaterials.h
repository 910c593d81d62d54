// glTF metallic-roughness materials from the library's materials, with their base-colour
// textures.
//
// The mapping, for a material as drawn (colours are already colour times factor):
//   baseColorFactor  the diffuse colour, each channel clamped to 0..1, with the surface's
//                    alpha; alphaMode BLEND when that alpha is below 1, else OPAQUE
//   emissiveFactor   the emissive colour, clamped to 0..1
//   metallicFactor   0: the surface model knows no metal
//   roughnessFactor  from the Phong size n taken as a Blinn-Phong exponent, by the usual
//                    conversion to a microfacet width a = sqrt(2 / (n + 2)) and
//                    roughness = sqrt(a), that is (2 / (n + 2))^(1/4): 32 gives 0.49,
//                    99 gives 0.38; 1 (no highlight) when the specular colour is black
//   baseColorTexture the diffuse texture when its image file is found; the base colour is
//                    then the diffuse factor alone, with the alpha, as the viewer draws the
//                    texture times the factor in place of the colour
// Not carried: the ambient colour, brilliance, the specular colour's hue and strength, the
// texture blend and alpha modes. The modeller's default material, which the viewer draws
// where a component's material is that one or names nothing, is converted like any other.
#pragma once
#include "morvel/Contents.h"

namespace morvel {

struct GltfBuild;

// The glTF material for SceneGeometry material index material, for a primitive that has
// texture coordinates or not; made on first use.
int GltfMaterial(GltfBuild& build, int material, bool texcoords);
float GltfRoughness(const MaterialInfo& material);

}  // namespace morvel
