/*
 * Builds the complete glTF model for a Scene from copies of what it shows, its contents and its
 * geometry. With Only set, only the thing of that name is placed. Otherwise, when the file has
 * scene chunks, each chunk becomes a scene and every object and figure not yet placed gets a scene
 * of its own; without chunks, the shown object or figure comes first, followed by the rest, each
 * alone. SceneMaker remembers what it has placed, so nothing gets a second scene of its own.
 * Afterwards scene 0 becomes the default, animations are added for the chosen sequences, and the
 * beside files and warnings go to the caller.
 */
#include "export/GltfModel.h"

#include <set>
#include <string>

#include "export/GltfAnimations.h"
#include "export/GltfFigures.h"
#include "export/GltfObjects.h"
#include "export/GltfText.h"
#include "morvel/Scene.h"

namespace morvel {
namespace {
enum class ThingKind { Object, Figure };

// An object or figure to place.
struct Thing {
  // These defaults, an object at -1, are what ShownThing returns when nothing is shown, and
  // IsThing rejects them.
  ThingKind Kind = ThingKind::Object;
  int Index = -1;
};

template <typename List>
int FindByName(const List& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Name == name) return static_cast<int>(i);
  return -1;
}

class SceneMaker {
 public:
  SceneMaker(GltfBuild& build) : Build(build) {}

  // Recorded as placed before placing, so AddTheRest skips it; a figure yields two root nodes, its
  // own and its skinned mesh's.
  std::vector<int> Place(const Thing& thing, const GltfPlacement& placement) {
    if (thing.Kind == ThingKind::Object) {
      Objects.insert(thing.Index);
      return {PlaceObject(Build, thing.Index, placement)};
    }
    Figures.insert(thing.Index);
    return PlaceFigure(Build, thing.Index, placement);
  }

  void AddScene(const std::string& name, const std::vector<int>& nodes) {
    tinygltf::Scene scene;
    scene.name = name;
    scene.nodes = nodes;
    Build.Model.scenes.push_back(std::move(scene));
  }

  // A thing alone in a scene of its own name.
  void AddAlone(const Thing& thing) {
    const std::string& name = thing.Kind == ThingKind::Object ? Build.Geometry.Objects[size_t(thing.Index)].Name
                                                              : Build.Geometry.Figures[size_t(thing.Index)].Name;
    // The placement is named after the thing, with default location and orientation and a scale of
    // 1, in the same field order as the elements below use.
    AddScene(name, Place(thing, {name, {}, {}, 1}));
  }

  void AddSceneChunk(const SceneInfo& chunk) {
    std::vector<int> nodes;
    for (const ElementInfo& element : chunk.Elements) {
      const bool object = element.What == ElementInfo::Kind::Object;
      const int index = object ? FindByName(Build.Geometry.Objects, element.Target)
                               : FindByName(Build.Geometry.Figures, element.Target);
      // The rest of the chunk is still placed.
      if (index < 0) {
        Build.Warnings.push_back("scene \"" + chunk.Name + "\": element \"" + element.Name + "\" shows \"" +
                                 element.Target + "\", which the file does not have; left out");
        continue;
      }
      const std::vector<int> placed = Place({object ? ThingKind::Object : ThingKind::Figure, index},
                                            {element.Name, element.Location, element.Orientation, element.Scale});
      nodes.insert(nodes.end(), placed.begin(), placed.end());
    }
    // A chunk whose elements are all left out still becomes an empty scene.
    AddScene(chunk.Name, nodes);
  }

  // Every object and figure not placed yet, each alone.
  void AddTheRest() {
    // Objects come before figures, each in geometry order; a thing placed by any chunk, even
    // several times, gets no scene of its own.
    for (size_t i = 0; i < Build.Geometry.Objects.size(); ++i)
      if (!Objects.count(int(i))) AddAlone({ThingKind::Object, int(i)});
    for (size_t i = 0; i < Build.Geometry.Figures.size(); ++i)
      if (!Figures.count(int(i))) AddAlone({ThingKind::Figure, int(i)});
  }

 private:
  GltfBuild& Build;
  std::set<int> Objects, Figures;  // placed already
};

// The object or figure the scene shows, if any.
Thing ShownThing(const Shown& shown, const SceneGeometry& geometry) {
  switch (shown.Kind) {
    case ShownKind::Object:
      return {ThingKind::Object, shown.Index};
    case ShownKind::Figure:
      return {ThingKind::Figure, shown.Index};
    case ShownKind::Sequence:
      // A sequence shows its figure; the figure index is checked later by IsThing, and an
      // out-of-range sequence gives no thing.
      if (shown.Index >= 0 && size_t(shown.Index) < geometry.Sequences.size())
        return {ThingKind::Figure, geometry.Sequences[size_t(shown.Index)].Figure};
      break;
    case ShownKind::Scene:
      break;
  }
  return {};
}

bool IsThing(const Thing& thing, const SceneGeometry& geometry) {
  const size_t count = thing.Kind == ThingKind::Object ? geometry.Objects.size() : geometry.Figures.size();
  return thing.Index >= 0 && size_t(thing.Index) < count;
}

// Places only what options.Only names; the sequences to animate go to sequences. False
// when it names nothing.
bool AddOnly(SceneMaker& maker, const GltfBuild& build, const std::string& name, std::vector<int>& sequences) {
  const SceneGeometry& geometry = build.Geometry;
  // A name is tried as an object, a figure, a sequence and then a scene, so a name shared by two
  // kinds resolves to the first of them.
  if (const int i = FindByName(geometry.Objects, name); i >= 0) {
    maker.AddAlone({ThingKind::Object, i});
  } else if (const int f = FindByName(geometry.Figures, name); f >= 0) {
    maker.AddAlone({ThingKind::Figure, f});
  } else if (const int s = FindByName(geometry.Sequences, name); s >= 0) {
    const Thing figure{ThingKind::Figure, geometry.Sequences[size_t(s)].Figure};
    // An out-of-range figure gives no scene, yet the sequence becomes the only one to animate; for
    // the other kinds, sequences keeps every sequence.
    if (IsThing(figure, geometry)) maker.AddAlone(figure);
    sequences = {s};
  } else if (const int c = FindByName(build.FileContents.Scenes, name); c >= 0) {
    maker.AddSceneChunk(build.FileContents.Scenes[size_t(c)]);
  } else {
    return false;
  }
  return true;
}
}  // namespace

void BuildGltfModel(Scene& scene, const ExportOptions& options, bool embedImages, tinygltf::Model& model,
                    std::vector<BesideFile>& beside, ExportResult& result) {
  const Shown shown = scene.GetShown();
  const Contents contents = scene.GetContents();
  const SceneGeometry geometry = GetGeometry(scene);
  GltfBuild build(model, geometry, contents, embedImages);
  model.asset.version = "2.0";
  model.asset.generator = "morvel";

  SceneMaker maker(build);
  std::vector<int> sequences;
  for (size_t s = 0; s < geometry.Sequences.size(); ++s) sequences.push_back(int(s));
  if (!options.Only.empty()) {
    if (!AddOnly(maker, build, options.Only, sequences)) {
      result.Error = {ErrorKind::Invalid, "no object, figure, sequence or scene is named \"" + options.Only + "\"", 0,
                      0, options.Only};
      // Returns before beside and result.Warnings are filled.
      return;
    }
  } else if (!contents.Scenes.empty()) {
    for (const SceneInfo& chunk : contents.Scenes) maker.AddSceneChunk(chunk);
    maker.AddTheRest();
  } else {
    const Thing first = ShownThing(shown, geometry);
    if (IsThing(first, geometry)) maker.AddAlone(first);
    maker.AddTheRest();
  }
  // When nothing was placed, one empty unnamed scene is added so that defaultScene 0 names a scene
  // that exists.
  if (model.scenes.empty()) maker.AddScene("", {});
  model.defaultScene = 0;
  if (options.Animation) AddAnimations(build, scene, sequences);
  MakeNamesUtf8(model);

  // Moved, so build.Beside is empty afterwards.
  beside = std::move(build.Beside);
  result.Warnings.insert(result.Warnings.end(), build.Warnings.begin(), build.Warnings.end());
}

}  // namespace morvel
