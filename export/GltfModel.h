// Building the glTF model of a scene: what goes into which glTF scene.
#pragma once
#include <tiny_gltf.h>

#include <vector>

#include "export/GltfBuild.h"
#include "export/GltfExport.h"

namespace morvel {

// Builds scene's model as GltfExport.h describes. Images go into the buffer when
// embedImages, else into beside. Sets result.Error when options.Only names nothing.
void BuildGltfModel(Scene& scene, const ExportOptions& options, bool embedImages, tinygltf::Model& model,
                    std::vector<BesideFile>& beside, ExportResult& result);

}  // namespace morvel
