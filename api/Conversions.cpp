/*
 * Converts vectors, quaternions, matrices, component kinds and materials from the scene model into
 * the API's value types, field by field. Colours are taken through ColorToRGBA.
 */
#include "api/Conversions.h"

#include <algorithm>
#include <array>

#include "anim8or/Components.h"
#include "anim8or/Drawing.h"

morvel::Vec2 ToVec2(const TVector2& v) { return {v.u, v.v}; }

morvel::Vec3 ToVec3(const TVector3& v) { return {v.x, v.y, v.z}; }

morvel::Quat ToQuat(const TQuaternion& q) { return {q.x, q.y, q.z, q.w}; }

morvel::Mat4 ToMat4(const TMatrix4& m) {
  morvel::Mat4 r;
  std::copy(std::begin(m.m), std::end(m.m), std::begin(r.M));
  return r;
}

// Types are tested in this order and the first match wins; anything not matched is reported as a
// cylinder.
morvel::ComponentKind KindOf(const TBaseObject& component) {
  using morvel::ComponentKind;
  if (dynamic_cast<const TGroup*>(&component)) return ComponentKind::Group;
  if (dynamic_cast<const TSubdivision*>(&component)) return ComponentKind::Subdivision;
  if (dynamic_cast<const TMesh*>(&component)) return ComponentKind::Mesh;
  if (dynamic_cast<const TCube*>(&component)) return ComponentKind::Cube;
  if (dynamic_cast<const TSphere*>(&component)) return ComponentKind::Sphere;
  return ComponentKind::Cylinder;
}

namespace {
morvel::Color ToColor(const TMaterialDef& c) {
  const std::array<float, 4> rgba = ColorToRGBA(c);
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}
}  // namespace

morvel::MaterialInfo DescribeMaterial(const TMaterial& material, const std::string& object) {
  const TSurface& s = material.Surface;
  morvel::MaterialInfo info;
  info.Name = material.Name;
  info.Object = object;
  info.Ambient = ToColor(s.Ambiant);
  info.Diffuse = ToColor(s.Diffuse);
  info.Specular = ToColor(s.Specular);
  info.Emissive = ToColor(s.Emissive);
  // The modeller writes alpha only when it is not 255, so 0 means the chunk is absent.
  info.Alpha = s.Alpha <= 0 ? 1.0f : std::min(s.Alpha, 255) / 255.0f;
  info.Brilliance = s.Brilliance;
  info.Phong = s.Phong;
  info.PhongSize = s.PhongSize;
  // Only the diffuse channel's texture name and factor are reported.
  info.DiffuseTexture = s.Diffuse.TextureName;
  info.DiffuseFactor = s.Diffuse.Factor;
  return info;
}
