// The one binary buffer of an exported model, and the views and accessors into it.
#pragma once
#include <tiny_gltf.h>

#include <cstdint>
#include <vector>

namespace morvel {

class GltfBuffer {
 public:
  explicit GltfBuffer(tinygltf::Model& model) : Model(model) {}

  // A view of the bytes, placed at a multiple of four; target is a TINYGLTF_TARGET_* value
  // or 0. Returns the view's index.
  int AddView(const void* data, size_t size, int target);
  // Floats of the glTF type (TINYGLTF_TYPE_*), components per element as the type says;
  // with bounds, the accessor carries each component's minimum and maximum.
  int AddFloats(const std::vector<float>& values, int type, int target, bool bounds);
  int AddIndices(const std::vector<uint32_t>& indices);
  int AddJoints(const std::vector<uint16_t>& joints);  // four per vertex

 private:
  int AddAccessor(int view, size_t count, int type, int componentType);

  tinygltf::Model& Model;
};

}  // namespace morvel
