/*
 * Exports a scene to glTF. ExportGlb and ExportGltf both build the model through BuildGltfModel
 * and stop on its error. They then serialise: ExportGlb into bytes in memory, ExportGltf to disk,
 * either as one .glb or as a .gltf with the files beside it. ContainerOf chooses the container
 * from the path's extension.
 */
#include "export/GltfExport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "export/GltfFiles.h"
#include "export/GltfModel.h"

namespace morvel {
namespace {
std::string Glb(const tinygltf::Model& model) {
  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  // The last two arguments turn off pretty printing and write the binary .glb form.
  writer.WriteGltfSceneToStream(&model, out, false, true);
  return out.str();
}
}  // namespace

bool ContainerOf(const std::string& path, GltfContainer& container) {
  std::string extension = std::filesystem::path(path).extension().string();
  // The cast to unsigned char keeps tolower defined for bytes above 127; lowering the case lets
  // ".GLB" match.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".gltf") container = GltfContainer::Json;
  else if (extension == ".glb") container = GltfContainer::Binary;
  else return false;
  return true;
}

ExportResult ExportGlb(Scene& scene, const ExportOptions& options, std::vector<unsigned char>& bytes) {
  ExportResult result;
  tinygltf::Model model;
  std::vector<BesideFile> beside;
  // A .glb holds everything, so images are always embedded here.
  BuildGltfModel(scene, options, true, model, beside, result);
  // On error, bytes is left as it was and the warnings gathered so far are returned.
  if (!result) return result;
  const std::string glb = Glb(model);
  bytes.assign(glb.begin(), glb.end());
  return result;
}

ExportResult ExportGltf(Scene& scene, const std::string& path, GltfContainer container, const ExportOptions& options) {
  ExportResult result;
  tinygltf::Model model;
  std::vector<BesideFile> beside;
  const bool binary = container == GltfContainer::Binary;
  BuildGltfModel(scene, options, binary, model, beside, result);
  if (!result) return result;
  std::string why;
  const bool written = binary ? WriteFileSafely(path, Glb(model), why) : WriteGltfFiles(model, beside, path, why);
  // A write failure becomes an Io error naming path, and the conversion's warnings are kept.
  if (!written) result.Error = {ErrorKind::Io, why, 0, 0, path};
  return result;
}

}  // namespace morvel
