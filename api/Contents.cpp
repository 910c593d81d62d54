// What a loaded file holds, copied into the API's value types. Face and triangle counts
// come from drawing each component into a measuring target, so they count what is drawn.
#include <algorithm>
#include <cstdint>

#include "anim8or/DrawTarget.h"
#include "anim8or/MeasuringTarget.h"
#include "api/Conversions.h"
#include "api/SceneState.h"
#include "anim8or/TexturePaths.h"
#include "morvel/Scene.h"

namespace morvel {

namespace {
// Saturates at INT32_MAX so counts summed in 64 bits fit the API's int fields.
int Clamped(int64_t n) { return static_cast<int>(std::min<int64_t>(n, INT32_MAX)); }

ComponentInfo InfoOf(TBaseObject& component) {
  ComponentInfo info;
  info.Name = component.Name;
  info.Kind = KindOf(component);
  info.Vertices = component.VertexCount();
  if (auto* group = dynamic_cast<TGroup*>(&component)) {
    for (const auto& child : group->Children) {
      info.Children.push_back(InfoOf(*child));
      // A group's points are its children's, summed and clamped at each step.
      info.Points = Clamped(int64_t(info.Points) + info.Children.back().Points);
    }
  } else if (const auto* mesh = dynamic_cast<const TMesh*>(&component)) {
    info.Points = Clamped(int64_t(mesh->PointCount));
  } else {
    // Components other than groups and meshes have one point per vertex.
    info.Points = info.Vertices;
  }
  TMeasuringTarget target;
  TRenderContext rc;
  rc.Target = &target;
  // The component is rendered alone with a context whose only setting is the measuring target, so
  // the face and triangle counts are those of what Render emits.
  component.Render(rc);
  info.Faces = Clamped(target.Faces);
  info.Triangles = Clamped(target.Triangles);
  return info;
}

ElementInfo InfoOf(const TSceneElement& element) {
  ElementInfo info;
  info.What = element.Kind == TSceneElement::TKind::Figure ? ElementInfo::Kind::Figure : ElementInfo::Kind::Object;
  info.Name = element.Name;
  info.Target = element.TargetName;
  // Resolved when the element found either an object or a figure.
  info.Resolved = element.Object || element.Figure;
  info.Location = ToVec3(element.Location);
  info.Orientation = ToQuat(element.Orientation);
  info.Scale = element.Scale;
  return info;
}
}  // namespace

Contents Scene::GetContents() const {
  const TAni8File& file = *S->File;
  Contents contents;
  contents.Version = file.Version;
  contents.FrameRate = file.FrameRate;
  for (const auto& object : file.Objects) {
    ObjectInfo info{object->Name, {}};
    // Components are described recursively, so groups carry their children.
    for (const auto& component : object->Components) info.Components.push_back(InfoOf(*component));
    contents.Objects.push_back(std::move(info));
  }
  for (const auto& figure : file.Figures) contents.Figures.push_back({figure->Name, figure->BoneCount});
  for (const auto& sequence : file.Sequences)
    contents.Sequences.push_back({sequence->Name, sequence->FigureName, sequence->Frames});
  for (const auto& scene : file.Scenes) {
    SceneInfo info{scene->Name, scene->Frames, {}};
    for (const auto& element : scene->Elements) info.Elements.push_back(InfoOf(*element));
    contents.Scenes.push_back(std::move(info));
  }
  // File-level materials come first with an empty object name, then each object's own, tagged with
  // that object's name.
  for (const auto& material : file.Materials) contents.Materials.push_back(DescribeMaterial(*material, {}));
  for (const auto& object : file.Objects)
    for (const auto& material : object->Materials) contents.Materials.push_back(DescribeMaterial(*material, object->Name));
  for (const auto& texture : file.Textures) {
    TextureInfo info;
    info.Name = texture->Name;
    // File is the written path with its escapes undone; Resolved is the file found from the .an8
    // file's path, and Found tells whether there was one.
    info.File = UnescapedTexturePath(texture->FileName);
    info.Resolved = FindTextureImage(texture->FileName, S->Path);
    info.Found = !info.Resolved.empty();
    contents.Textures.push_back(std::move(info));
  }
  return contents;
}

}  // namespace morvel
