/*
 * Turns a loaded scene, or a load failure, into the JSON printed by morvel info --json. InfoJson
 * reads the scene's contents once and builds one array per kind of content with the helpers here.
 * It then adds the shown item and the bounds from separate scene queries. FailureJson builds the
 * entry for a file that did not load. Vectors and colours become plain arrays, and components nest
 * recursively.
 */
#include "tools/InfoJson.h"

using nlohmann::json;

namespace {
json Array(const morvel::Vec3& v) { return json::array({v.X, v.Y, v.Z}); }

json Array(const morvel::Color& c) { return json::array({c.R, c.G, c.B, c.A}); }

// Recurses into Children, so the JSON nests as deeply as the component tree; a component without
// children gets an empty array.
json ComponentJson(const morvel::ComponentInfo& c) {
  json children = json::array();
  for (const auto& child : c.Children) children.push_back(ComponentJson(child));
  return {{"name", c.Name},         {"kind", morvel::KindName(c.Kind)}, {"points", c.Points},
          {"faces", c.Faces},       {"vertices", c.Vertices},           {"triangles", c.Triangles},
          {"children", children}};
}

json ElementJson(const morvel::ElementInfo& e) {
  const morvel::Quat& q = e.Orientation;
  // Any kind other than Figure is written as "object".
  return {{"kind", e.What == morvel::ElementInfo::Kind::Figure ? "figure" : "object"},
          {"name", e.Name},
          {"target", e.Target},
          {"resolved", e.Resolved},
          {"location", Array(e.Location)},
          {"orientation", json::array({q.X, q.Y, q.Z, q.W})},
          {"scale", e.Scale}};
}
}  // namespace

json InfoJson(const std::string& path, const morvel::Scene& scene) {
  const morvel::Contents c = scene.GetContents();
  // Each list starts as an empty array, so every key is present even when the file holds nothing
  // of that kind.
  json objects = json::array(), figures = json::array(), sequences = json::array(), scenes = json::array(),
       materials = json::array(), textures = json::array();
  for (const auto& object : c.Objects) {
    json components = json::array();
    for (const auto& component : object.Components) components.push_back(ComponentJson(component));
    objects.push_back({{"name", object.Name}, {"components", components}});
  }
  for (const auto& figure : c.Figures) figures.push_back({{"name", figure.Name}, {"bones", figure.Bones}});
  for (const auto& s : c.Sequences)
    sequences.push_back({{"name", s.Name}, {"figure", s.Figure}, {"frames", s.Frames}});
  for (const auto& s : c.Scenes) {
    json elements = json::array();
    for (const auto& e : s.Elements) elements.push_back(ElementJson(e));
    scenes.push_back({{"name", s.Name}, {"frames", s.Frames}, {"elements", elements}});
  }
  for (const auto& m : c.Materials)
    materials.push_back({{"name", m.Name},
                         {"object", m.Object},
                         {"ambient", Array(m.Ambient)},
                         {"diffuse", Array(m.Diffuse)},
                         {"specular", Array(m.Specular)},
                         {"emissive", Array(m.Emissive)},
                         {"alpha", m.Alpha},
                         {"brilliance", m.Brilliance},
                         {"phong", m.Phong},
                         {"phongSize", m.PhongSize},
                         {"diffuseTexture", m.DiffuseTexture}});
  for (const auto& t : c.Textures)
    textures.push_back({{"name", t.Name}, {"file", t.File}, {"found", t.Found}, {"resolved", t.Resolved}});
  const morvel::Shown shown = scene.GetShown();
  const morvel::Bounds box = scene.GetBounds();
  // min and max are added only when the box is not empty, so they appear exactly when "empty" is
  // false.
  json bounds = {{"empty", box.Empty}};
  if (!box.Empty) {
    bounds["min"] = Array(box.Min);
    bounds["max"] = Array(box.Max);
  }
  return {{"file", path},
          {"ok", true},
          {"version", c.Version},
          {"frameRate", c.FrameRate},
          {"objects", objects},
          {"figures", figures},
          {"sequences", sequences},
          {"scenes", scenes},
          {"materials", materials},
          {"textures", textures},
          {"shown", shown.Index < 0 ? json(nullptr)
                                    : json{{"kind", morvel::KindName(shown.Kind)},
                                           {"index", shown.Index},
                                           {"name", shown.Name},
                                           {"frame", scene.Frame()},
                                           {"frames", scene.FrameCount()}}},
          {"bounds", bounds}};
}

json FailureJson(const std::string& path, const morvel::Error& error) {
  json reason = {{"kind", morvel::KindName(error.Kind)}, {"message", error.Message}};
  // Line and column are written together, and only when Line is positive.
  if (error.Line > 0) {
    reason["line"] = error.Line;
    reason["column"] = error.Column;
  }
  // name is left out when it is empty.
  if (!error.Name.empty()) reason["name"] = error.Name;
  return {{"file", path}, {"ok", false}, {"error", reason}};
}
