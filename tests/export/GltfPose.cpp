/*
 * Computes where a glTF model's vertices land without a renderer, so that tests can compare them
 * with the library's own pose. Animation channels that target rotation are sampled at the given
 * time by spherical interpolation and stored per node. A walk from the scene's root nodes then
 * composes each node's translation, rotation and scale into column-major global matrices. Each
 * mesh node reached has its first primitive's positions moved by its global matrix or, when
 * skinned, blended over four joints whose matrices are the joint's global times its inverse bind
 * matrix. Accessors are read straight from their buffers as packed data.
 */
#include "tests/export/GltfPose.h"

#include <cmath>
#include <cstring>
#include <map>

namespace {
using TMatrix = std::array<double, 16>;  // column-major

TMatrix Identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

// Returns a times b. Element (row, column c) sits at 4 * c + row, so each entry is the sum over k
// of a(row, k) * b(k, c).
TMatrix Multiply(const TMatrix& a, const TMatrix& b) {
  TMatrix r{};
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row)
      for (int k = 0; k < 4; ++k) r[4 * c + row] += a[4 * k + row] * b[4 * c + k];
  return r;
}

// Applies m to a point with an implied w of 1: the upper 3 by 3 block plus the translation in
// elements 12 to 14. The bottom row is not used.
TPoint Transform(const TMatrix& m, const TPoint& p) {
  return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
          m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

using TQuat = std::array<double, 4>;  // x, y, z, w

// Builds translation * rotation * scale: the rotation from a unit quaternion, each column c scaled
// by s[c], and the translation in the last column. A t or s that is not of size 3, such as an
// empty one, leaves that part as identity.
TMatrix FromTrs(const std::vector<double>& t, const TQuat& q, const std::vector<double>& s) {
  const double x = q[0], y = q[1], z = q[2], w = q[3];
  TMatrix m = Identity();
  m[0] = 1 - 2 * (y * y + z * z), m[1] = 2 * (x * y + z * w), m[2] = 2 * (x * z - y * w);
  m[4] = 2 * (x * y - z * w), m[5] = 1 - 2 * (x * x + z * z), m[6] = 2 * (y * z + x * w);
  m[8] = 2 * (x * z + y * w), m[9] = 2 * (y * z - x * w), m[10] = 1 - 2 * (x * x + y * y);
  if (s.size() == 3)
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 3; ++r) m[4 * c + r] *= s[size_t(c)];
  if (t.size() == 3) m[12] = t[0], m[13] = t[1], m[14] = t[2];
  return m;
}

TQuat Slerp(TQuat a, TQuat b, double f) {
  double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
  // q and -q give the same rotation, so b is negated when the dot product is negative, which
  // interpolates along the shorter arc.
  if (dot < 0) {
    for (double& v : b) v = -v;
    dot = -dot;
  }
  double ka = 1 - f, kb = f;
  // Nearly equal quaternions have an angle near 0 and a sine near 0, so from a dot of 0.9999 up
  // the plain linear weights 1 - f and f are kept.
  if (dot < 0.9999) {
    const double angle = std::acos(dot);
    ka = std::sin((1 - f) * angle) / std::sin(angle);
    kb = std::sin(f * angle) / std::sin(angle);
  }
  return {ka * a[0] + kb * b[0], ka * a[1] + kb * b[1], ka * a[2] + kb * b[2], ka * a[3] + kb * b[3]};
}

// Returns the first key at or before the first time and the last key at or after the last.
// Otherwise it slerps between the keys around time with f = (time - t0) / (t1 - t0), so keys at 0
// and 2 s with time 0.5 give f = 0.25. It expects at least one key and four floats per value.
TQuat Sample(const tinygltf::Model& model, const tinygltf::AnimationSampler& sampler, double time) {
  const std::vector<float> times = ReadFloats(model, sampler.input);
  const std::vector<float> values = ReadFloats(model, sampler.output);
  auto key = [&](size_t i) { return TQuat{values[4 * i], values[4 * i + 1], values[4 * i + 2], values[4 * i + 3]}; };
  if (time <= times.front()) return key(0);
  for (size_t i = 0; i + 1 < times.size(); ++i)
    if (time < times[i + 1]) return Slerp(key(i), key(i + 1), (time - times[i]) / (times[i + 1] - times[i]));
  return key(times.size() - 1);
}

// Reads an accessor's components as uint32: unsigned shorts are taken two bytes apart, any other
// type four bytes apart, packed without a stride.
std::vector<uint32_t> ReadIntegers(const tinygltf::Model& model, int index) {
  const tinygltf::Accessor& accessor = model.accessors[size_t(index)];
  const tinygltf::BufferView& view = model.bufferViews[size_t(accessor.bufferView)];
  const unsigned char* data = model.buffers[size_t(view.buffer)].data.data() + view.byteOffset + accessor.byteOffset;
  const size_t n = accessor.count * size_t(tinygltf::GetNumComponentsInType(uint32_t(accessor.type)));
  std::vector<uint32_t> values(n);
  for (size_t i = 0; i < n; ++i) {
    if (accessor.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
      uint16_t v;
      std::memcpy(&v, data + 2 * i, 2);
      values[i] = v;
    } else {
      std::memcpy(&values[i], data + 4 * i, 4);
    }
  }
  return values;
}

// Rotations holds the sampled animation rotations by node. Walk fills Globals with each reached
// node's global matrix, and as a std::map it is later visited in ascending node order.
struct TPoser {
  const tinygltf::Model& Model;
  std::map<int, TQuat> Rotations;  // animated nodes
  std::map<int, TMatrix> Globals;

  void Walk(int node, const TMatrix& parent) {
    const tinygltf::Node& n = Model.nodes[size_t(node)];
    TQuat q{0, 0, 0, 1};
    if (n.rotation.size() == 4) q = {n.rotation[0], n.rotation[1], n.rotation[2], n.rotation[3]};
    // An animated rotation replaces the node's own, while translation and scale stay as the node
    // sets them.
    if (const auto animated = Rotations.find(node); animated != Rotations.end()) q = animated->second;
    // A node's global matrix is its parent's global times its own local matrix, and it is passed
    // down to the children.
    const TMatrix global = Multiply(parent, FromTrs(n.translation, q, n.scale));
    Globals[node] = global;
    for (const int child : n.children) Walk(child, global);
  }
};
}  // namespace

// A single memcpy copies count times components floats, so the accessor must hold 4-byte floats
// packed from its start.
std::vector<float> ReadFloats(const tinygltf::Model& model, int index) {
  const tinygltf::Accessor& accessor = model.accessors[size_t(index)];
  const tinygltf::BufferView& view = model.bufferViews[size_t(accessor.bufferView)];
  const unsigned char* data = model.buffers[size_t(view.buffer)].data.data() + view.byteOffset + accessor.byteOffset;
  std::vector<float> values(accessor.count * size_t(tinygltf::GetNumComponentsInType(uint32_t(accessor.type))));
  std::memcpy(values.data(), data, values.size() * sizeof(float));
  return values;
}

std::vector<TPosedMesh> PoseScene(const tinygltf::Model& model, int scene, int animation, double time) {
  TPoser poser{model, {}, {}};
  // An animation of -1 poses the nodes as they stand. Otherwise only rotation channels are taken.
  if (animation >= 0) {
    const tinygltf::Animation& a = model.animations[size_t(animation)];
    for (const auto& channel : a.channels)
      if (channel.target_path == "rotation")
        poser.Rotations[channel.target_node] = Sample(model, a.samplers[size_t(channel.sampler)], time);
  }
  // Only nodes reachable from this scene's roots get a global matrix, so meshes of other scenes
  // are not returned.
  for (const int root : model.scenes[size_t(scene)].nodes) poser.Walk(root, Identity());

  std::vector<TPosedMesh> result;
  for (const auto& [node, global] : poser.Globals) {
    const tinygltf::Node& n = model.nodes[size_t(node)];
    if (n.mesh < 0) continue;
    const tinygltf::Primitive& first = model.meshes[size_t(n.mesh)].primitives.at(0);
    const std::vector<float> p = ReadFloats(model, first.attributes.at("POSITION"));
    TPosedMesh posed;
    posed.Node = node;
    posed.Name = n.name;
    // Triangles adds index count / 3 over all primitives, while positions come from the first
    // primitive alone.
    for (const auto& primitive : model.meshes[size_t(n.mesh)].primitives)
      posed.Triangles += model.accessors[size_t(primitive.indices)].count / 3;
    std::vector<TMatrix> joints;
    std::vector<uint32_t> jointIndices;
    std::vector<float> weights;
    if (n.skin >= 0) {
      const tinygltf::Skin& skin = model.skins[size_t(n.skin)];
      const std::vector<float> inverse = ReadFloats(model, skin.inverseBindMatrices);
      for (size_t j = 0; j < skin.joints.size(); ++j) {
        TMatrix ibm;
        for (int k = 0; k < 16; ++k) ibm[size_t(k)] = inverse[16 * j + size_t(k)];
        // The joint matrix is the joint's posed global times its inverse bind matrix. at throws if
        // a joint lies outside the walked scene.
        joints.push_back(Multiply(poser.Globals.at(skin.joints[j]), ibm));
      }
      jointIndices = ReadIntegers(model, first.attributes.at("JOINTS_0"));
      weights = ReadFloats(model, first.attributes.at("WEIGHTS_0"));
    }
    for (size_t v = 0; v < p.size() / 3; ++v) {
      const TPoint rest{p[3 * v], p[3 * v + 1], p[3 * v + 2]};
      // An unskinned vertex moves by its node's global matrix.
      if (n.skin < 0) {
        posed.Positions.push_back(Transform(global, rest));
        continue;
      }
      // A skinned vertex is the weighted sum of its four joint matrices applied to the rest
      // position, and the node's own global is not applied, as glTF skinning ignores it. With
      // weights 0.75 and 0.25 on joints that place it at x = 2 and x = 6, x becomes 3.
      TPoint sum{0, 0, 0};
      for (size_t k = 0; k < 4; ++k) {
        const TPoint q = Transform(joints.at(jointIndices[4 * v + k]), rest);
        for (size_t c = 0; c < 3; ++c) sum[c] += weights[4 * v + k] * q[c];
      }
      posed.Positions.push_back(sum);
    }
    result.push_back(std::move(posed));
  }
  return result;
}
