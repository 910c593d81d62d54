/*
 * Builds a model's binary data inside its first buffer. Each Add* call appends the bytes as a new
 * buffer view, then an accessor over the whole view. It returns the accessor's index, except
 * AddView, which returns the view's.
 */
#include "export/GltfBuffer.h"

#include <algorithm>

namespace morvel {

int GltfBuffer::AddView(const void* data, size_t size, int target) {
  // The first call creates buffer 0, and every view after it uses that buffer.
  if (Model.buffers.empty()) Model.buffers.emplace_back();
  std::vector<unsigned char>& bytes = Model.buffers[0].data;
  // This pads with zero bytes to a multiple of four before appending; a buffer of 6 bytes grows to
  // 8, and the view starts at 8.
  bytes.resize((bytes.size() + 3) / 4 * 4, 0);
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = bytes.size();
  view.byteLength = size;
  view.target = target;
  const auto* first = static_cast<const unsigned char*>(data);
  bytes.insert(bytes.end(), first, first + size);
  Model.bufferViews.push_back(view);
  return static_cast<int>(Model.bufferViews.size()) - 1;
}

int GltfBuffer::AddAccessor(int view, size_t count, int type, int componentType) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.byteOffset = 0;
  accessor.componentType = componentType;
  accessor.count = count;
  accessor.type = type;
  Model.accessors.push_back(accessor);
  return static_cast<int>(Model.accessors.size()) - 1;
}

int GltfBuffer::AddFloats(const std::vector<float>& values, int type, int target, bool bounds) {
  const size_t width = static_cast<size_t>(tinygltf::GetNumComponentsInType(static_cast<uint32_t>(type)));
  const int view = AddView(values.data(), values.size() * sizeof(float), target);
  // The count is in elements: 12 floats of VEC4 make 3.
  const int index = AddAccessor(view, values.size() / width, type, TINYGLTF_COMPONENT_TYPE_FLOAT);
  if (bounds && !values.empty()) {
    tinygltf::Accessor& accessor = Model.accessors[size_t(index)];
    // The first element seeds min and max, and i % width then folds each later value into its
    // component. For VEC2 values {1,5, 3,2}, min becomes {1,2} and max {3,5}.
    accessor.minValues.assign(values.begin(), values.begin() + long(width));
    accessor.maxValues = accessor.minValues;
    for (size_t i = width; i < values.size(); ++i) {
      double& low = accessor.minValues[i % width];
      double& high = accessor.maxValues[i % width];
      low = std::min<double>(low, values[i]);
      high = std::max<double>(high, values[i]);
    }
  }
  return index;
}

int GltfBuffer::AddIndices(const std::vector<uint32_t>& indices) {
  const int view = AddView(indices.data(), indices.size() * sizeof(uint32_t), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
  return AddAccessor(view, indices.size(), TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
}

int GltfBuffer::AddJoints(const std::vector<uint16_t>& joints) {
  const int view = AddView(joints.data(), joints.size() * sizeof(uint16_t), TINYGLTF_TARGET_ARRAY_BUFFER);
  // Four joint indices make one unsigned-short VEC4 per vertex.
  return AddAccessor(view, joints.size() / 4, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT);
}

}  // namespace morvel
