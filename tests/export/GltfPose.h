// Where a glTF model puts its vertices, computed from the model alone as a glTF player
// computes it: node transforms with an animation's rotations at a time, static meshes
// moved by their nodes, skinned meshes by their joints and inverse bind matrices.
#pragma once
#include <tiny_gltf.h>

#include <array>
#include <vector>

using TPoint = std::array<double, 3>;

struct TPosedMesh {
  int Node = -1;
  std::string Name;               // the node's
  std::vector<TPoint> Positions;  // in the mesh's vertex order
  size_t Triangles = 0;
};

// The meshes of scene posed by animation (-1 for none) at time seconds.
std::vector<TPosedMesh> PoseScene(const tinygltf::Model& model, int scene, int animation, double time);
// The floats of an accessor of float components.
std::vector<float> ReadFloats(const tinygltf::Model& model, int accessor);
