/*
 * Turns library materials into glTF materials on demand, one per pair of material index and
 * texcoords flag, cached in build.Materials. Converted fills the factors, and TextureOf,
 * MakeTexture and ImageFileOf turn the diffuse texture into a glTF image, a texture and a shared
 * sampler. Texture results are cached by name in build.Textures, with failures stored as -1.
 * Images go into the shared buffer when build.EmbedImages is set, otherwise into build.Beside as
 * files of their own.
 */
#include "export/GltfMaterials.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "export/GltfBuild.h"
#include "export/GltfFiles.h"
#include "export/TextureImages.h"

namespace morvel {
namespace {
// NaN and infinities become 0 and the rest is clamped to 0..1: 1.4 gives 1 and -0.2 gives 0.
double Clamped(float value) { return std::isfinite(value) ? std::clamp<double>(value, 0, 1) : 0; }

const TextureInfo* FindTexture(const Contents& contents, const std::string& name) {
  for (const TextureInfo& texture : contents.Textures)
    if (texture.Name == name) return &texture;
  return nullptr;
}

// A file name beside the .gltf that no other image has taken.
std::string BesideName(const GltfBuild& build, const std::string& path, const std::string& extension) {
  // Named after the image file's own stem; if that name is already in build.Beside, a counter from
  // 2 up is added, so a second image of stem wood becomes wood-2 with the same extension.
  const std::string stem = SafeFileName(std::filesystem::path(path).stem().string());
  std::string name = stem + extension;
  for (int n = 2;
       std::any_of(build.Beside.begin(), build.Beside.end(), [&](const BesideFile& f) { return f.Name == name; }); ++n)
    name = stem + "-" + std::to_string(n) + extension;
  return name;
}

// The image file of the texture of that name, or "" after a warning (once) when there is
// none to be had.
std::string ImageFileOf(GltfBuild& build, const std::string& name, const std::string& material) {
  const TextureInfo* texture = FindTexture(build.FileContents, name);
  if (texture && texture->Found) return texture->Resolved;
  // insert returns true only for a name not seen before, so each missing texture is warned of
  // once, whichever material asks for it.
  if (build.MissingTextures.insert(name).second)
    build.Warnings.push_back("material \"" + material + "\": texture \"" + name + "\" left out: " +
                             (texture ? "its image file " + texture->File + " was not found"
                                      : std::string("the file defines no texture of that name")));
  return "";
}

int MakeTexture(GltfBuild& build, const std::string& name, const std::string& material) {
  const std::string file = ImageFileOf(build, name, material);
  if (file.empty()) return -1;
  GltfImage image;
  std::string why;
  // This warning is given on each call, but TextureOf caches the -1, so it appears once per
  // texture name.
  if (!ReadGltfImage(file, image, why)) {
    build.Warnings.push_back("material \"" + material + "\": texture \"" + name + "\" left out: " + why);
    return -1;
  }
  tinygltf::Image gltfImage;
  gltfImage.name = name;
  if (build.EmbedImages) {
    gltfImage.mimeType = image.MimeType;
    gltfImage.bufferView = build.Buffer.AddView(image.Bytes.data(), image.Bytes.size(), 0);
  } else {
    gltfImage.uri = BesideName(build, file, image.Extension);
    // The bytes are moved, not copied, into build.Beside; image is not used after this.
    build.Beside.push_back({gltfImage.uri, std::move(image.Bytes)});
  }
  tinygltf::Model& model = build.Model;
  model.images.push_back(gltfImage);
  // The first texture creates one sampler, linear with trilinear mipmapping, and every texture
  // below points at index 0.
  if (model.samplers.empty()) {
    tinygltf::Sampler sampler;
    sampler.magFilter = TINYGLTF_TEXTURE_FILTER_LINEAR;
    sampler.minFilter = TINYGLTF_TEXTURE_FILTER_LINEAR_MIPMAP_LINEAR;
    model.samplers.push_back(sampler);
  }
  tinygltf::Texture gltfTexture;
  gltfTexture.name = name;
  gltfTexture.sampler = 0;
  gltfTexture.source = static_cast<int>(model.images.size()) - 1;
  model.textures.push_back(gltfTexture);
  return static_cast<int>(model.textures.size()) - 1;
}

int TextureOf(GltfBuild& build, const MaterialInfo& material) {
  const std::string& name = material.DiffuseTexture;
  // Failures are cached as -1 too, so a missing or unreadable image is not looked up again.
  const auto found = build.Textures.find(name);
  if (found != build.Textures.end()) return found->second;
  const int texture = MakeTexture(build, name, material.Name);
  build.Textures.emplace(name, texture);
  return texture;
}

tinygltf::Material Converted(GltfBuild& build, const MaterialInfo& info, bool texcoords) {
  tinygltf::Material result;
  result.name = info.Name;
  const double alpha = Clamped(info.Alpha);
  auto& pbr = result.pbrMetallicRoughness;
  pbr.baseColorFactor = {Clamped(info.Diffuse.R), Clamped(info.Diffuse.G), Clamped(info.Diffuse.B), alpha};
  pbr.metallicFactor = 0;
  pbr.roughnessFactor = GltfRoughness(info);
  result.emissiveFactor = {Clamped(info.Emissive.R), Clamped(info.Emissive.G), Clamped(info.Emissive.B)};
  if (alpha < 1) result.alphaMode = "BLEND";
  if (info.DiffuseTexture.empty()) return result;
  // A texture needs coordinates to be looked up with; without them only its absence is
  // worth a warning.
  if (!texcoords) {
    // Called only for its warning; the file name it returns is dropped.
    ImageFileOf(build, info.DiffuseTexture, info.Name);
    return result;
  }
  const int texture = TextureOf(build, info);
  if (texture >= 0) {
    pbr.baseColorTexture.index = texture;
    // The texture takes the place of the diffuse colour, so the factor is a grey: a DiffuseFactor
    // of 0.8 gives (0.8, 0.8, 0.8, alpha).
    const double factor = Clamped(info.DiffuseFactor);
    pbr.baseColorFactor = {factor, factor, factor, alpha};
  }
  return result;
}
}  // namespace

float GltfRoughness(const MaterialInfo& material) {
  const Color& s = material.Specular;
  const double n = material.PhongSize;
  // A black specular colour, or a Phong size that is zero, negative, NaN or infinite, means no
  // highlight and full roughness; otherwise n = 6 gives (2 / 8)^(1/4) = 0.71.
  if (!(s.R > 0 || s.G > 0 || s.B > 0) || !std::isfinite(n) || n <= 0) return 1;
  return static_cast<float>(std::pow(2 / (n + 2), 0.25));
}

int GltfMaterial(GltfBuild& build, int material, bool texcoords) {
  // The flag is part of the key because a material gets its texture only when coordinates exist,
  // so one material can yield two glTF materials.
  const auto key = std::make_pair(material, texcoords);
  const auto found = build.Materials.find(key);
  if (found != build.Materials.end()) return found->second;
  tinygltf::Model& model = build.Model;
  model.materials.push_back(Converted(build, build.Geometry.Materials.at(size_t(material)), texcoords));
  const int index = static_cast<int>(model.materials.size()) - 1;
  build.Materials.emplace(key, index);
  return index;
}

}  // namespace morvel
