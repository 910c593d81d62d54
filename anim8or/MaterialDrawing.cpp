// Materials as OpenGL lighting parameters, and the material choice of meshes and
// primitives.
#include "anim8or/Components.h"
#include "anim8or/DefaultMaterial.h"
#include "anim8or/DrawTarget.h"
#include "anim8or/Drawing.h"

// Each 0..255 channel is scaled by Factor; for example, R 255 with Factor 0.5 gives 0.5. Alpha is
// always 1.
std::array<float, 4> ColorToRGBA(const TMaterialDef& c) {
  const double factor = c.Factor;
  return {static_cast<float>(c.Rgb.R * factor / 255.0), static_cast<float>(c.Rgb.G * factor / 255.0),
          static_cast<float>(c.Rgb.B * factor / 255.0), 1.0f};
}

namespace {
void ApplySurface(TRenderContext& rc, const TMaterial& material, bool texCoords) {
  TDrawTarget& target = *rc.Target;
  target.EnableLighting();
  target.EnableLight0();
  target.UseMaterial(material);
  const TSurface& s = material.Surface;
  // A texture is only looked up when texture coordinates are drawn; textured reports whether one
  // was bound.
  const bool textured = target.Texture(texCoords ? s.Diffuse.Texture : nullptr);
  const auto factor = static_cast<float>(s.Diffuse.Factor);
  // With a texture bound, the diffuse colour is the diffuse factor in grey instead of the
  // material's colour.
  const std::array<float, 4> white{factor, factor, factor, 1.0f};
  target.Material(TMaterialParameter::Ambient, ColorToRGBA(s.Ambiant).data());
  target.Material(TMaterialParameter::Diffuse, textured ? white.data() : ColorToRGBA(s.Diffuse).data());
  target.Material(TMaterialParameter::Specular, ColorToRGBA(s.Specular).data());
  target.Material(TMaterialParameter::Emission, ColorToRGBA(s.Emissive).data());
}
}  // namespace

// Meshes are textured only when the render context has texture coordinates.
void ApplyMaterial(TRenderContext& rc, const TMaterial& material) { ApplySurface(rc, material, rc.TexCoords); }

// The file gives primitives no texture coordinates, whatever arrays they are drawn from.
void ApplyPrimitiveMaterial(TRenderContext& rc, const TSingleMesh& primitive) {
  // A primitive without a material of its own takes the default material.
  ApplySurface(rc, primitive.Material ? *primitive.Material : DefaultMaterial(), false);
}
