/*
 * Turns an object's components into a glTF node tree. PlaceObject makes one node per component,
 * recursing into a group's children, and then a parent node at the given placement that holds
 * them. Components are placed at scale 1. Children are appended before their parent, so a parent's
 * index is always greater than its children's. Meshes are cached in build.ComponentMeshes by
 * component address, so an object placed twice shares its meshes.
 */
#include "export/GltfObjects.h"

#include "export/GltfBuild.h"
#include "export/GltfMeshes.h"

namespace morvel {
namespace {
int AddNode(GltfBuild& build, tinygltf::Node node) {
  build.Model.nodes.push_back(std::move(node));
  // The index of the node just appended, which the caller stores in its parent's children.
  return static_cast<int>(build.Model.nodes.size()) - 1;
}

int MeshOf(GltfBuild& build, const ComponentGeometry& component) {
  const auto made = build.ComponentMeshes.find(&component);
  if (made != build.ComponentMeshes.end()) return made->second;
  const int mesh = GltfMesh(build, component.Mesh, component.Name, nullptr);
  build.ComponentMeshes.emplace(&component, mesh);
  return mesh;
}

int PlaceComponent(GltfBuild& build, const ComponentGeometry& component) {
  tinygltf::Node node;
  PlaceNode(node, {component.Name, component.Location, component.Orientation, 1});
  node.mesh = MeshOf(build, component);
  std::vector<int> children;
  for (const ComponentGeometry& child : component.Children) children.push_back(PlaceComponent(build, child));
  node.children = children;
  return AddNode(build, std::move(node));
}
}  // namespace

int PlaceObject(GltfBuild& build, int object, const GltfPlacement& placement) {
  std::vector<int> children;
  for (const ComponentGeometry& component : build.Geometry.Objects[size_t(object)].Components)
    children.push_back(PlaceComponent(build, component));
  tinygltf::Node node;
  PlaceNode(node, placement);
  node.children = children;
  return AddNode(build, std::move(node));
}

}  // namespace morvel
