// Writing glTF files so that a failure leaves nothing half-written: everything goes under
// temporary names into the target's folder and is renamed into place when complete.
#pragma once
#include <tiny_gltf.h>

#include <string>
#include <vector>

#include "export/GltfBuild.h"

namespace morvel {

// name with every character but ASCII letters, digits, '.', '-' and '_' turned into '_':
// usable as it is both as a file name and as a glTF URI.
std::string SafeFileName(const std::string& name);

// Writes bytes to path. False, with the reason in why, when it cannot.
bool WriteFileSafely(const std::string& path, const std::string& bytes, std::string& why);

// Writes model as a .gltf file at path, its buffer as a .bin file beside it (named after
// path's stem) and the beside files next to them; the .gltf file is renamed into place
// last. False, with the reason in why, when any of them cannot be written.
bool WriteGltfFiles(tinygltf::Model& model, const std::vector<BesideFile>& beside, const std::string& path,
                    std::string& why);

}  // namespace morvel
