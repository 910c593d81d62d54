/*
 * Turns a loaded scene into indented text for people. PrintInfo takes one snapshot from
 * GetContents and prints its lists in a fixed order: objects, figures, sequences, scenes,
 * materials and textures. Each list starts with a heading that gives its count, and components
 * nest one level deeper per generation. It then asks the scene itself what is shown and, only when
 * something is, its frame and bounds. FailureLine folds an error into a single line that starts
 * with the path.
 */
#include "tools/InfoText.h"

#include <ostream>
#include <sstream>

namespace {
std::string Quoted(const std::string& s) { return '"' + s + '"'; }

// Only n == 1 takes the singular, so Plural(1, "bone", "bones") gives "1 bone", while 0 gives "0
// bones" and 2 gives "2 bones".
std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + ' ' + (n == 1 ? one : many);
}

// Lives in the anonymous namespace, so it serves only this file: the element locations and the
// bounds below print as "(x y z)".
std::ostream& operator<<(std::ostream& out, const morvel::Vec3& v) {
  return out << '(' << v.X << ' ' << v.Y << ' ' << v.Z << ')';
}

// Indents 2 * depth spaces and recurses into Children with depth + 1. PrintInfo starts at depth 3,
// so a top component sits at 6 spaces under its object's 4-space line, and its child sits at 8.
void PrintComponent(std::ostream& out, const morvel::ComponentInfo& c, int depth) {
  out << std::string(size_t(2 * depth), ' ') << morvel::KindName(c.Kind) << ' ' << Quoted(c.Name) << ": "
      << Plural(c.Points, "point", "points") << ", " << Plural(c.Faces, "face", "faces") << ", "
      << Plural(c.Vertices, "vertex", "vertices") << ", " << Plural(c.Triangles, "triangle", "triangles") << '\n';
  for (const auto& child : c.Children) PrintComponent(out, child, depth + 1);
}

// Prints only the title and the item count; T is deduced, so every list in Contents can use it.
template <typename T>
void Heading(std::ostream& out, const char* title, const std::vector<T>& items) {
  out << "  " << title << ": " << items.size() << '\n';
}
}  // namespace

void PrintInfo(std::ostream& out, const std::string& path, const morvel::Scene& scene) {
  // Every list below is read from this one copy, not from further calls on the scene.
  const morvel::Contents c = scene.GetContents();
  out << path << '\n';
  // An empty version leaves the whole line out rather than printing a blank value.
  if (!c.Version.empty()) out << "  version: " << c.Version << '\n';
  out << "  frame rate: " << c.FrameRate << " fps\n";
  Heading(out, "objects", c.Objects);
  for (const auto& object : c.Objects) {
    out << "    " << Quoted(object.Name) << ": " << Plural(int(object.Components.size()), "component", "components")
        << '\n';
    for (const auto& component : object.Components) PrintComponent(out, component, 3);
  }
  Heading(out, "figures", c.Figures);
  for (const auto& figure : c.Figures) out << "    " << Quoted(figure.Name) << ": " << Plural(figure.Bones, "bone", "bones") << '\n';
  Heading(out, "sequences", c.Sequences);
  // Sequences have no rate of their own here; the file-wide FrameRate is repeated on each line.
  for (const auto& sequence : c.Sequences)
    out << "    " << Quoted(sequence.Name) << ": figure " << Quoted(sequence.Figure) << ", "
        << Plural(sequence.Frames, "frame", "frames") << " at " << c.FrameRate << " fps\n";
  Heading(out, "scenes", c.Scenes);
  for (const auto& s : c.Scenes) {
    out << "    " << Quoted(s.Name) << ": " << Plural(s.Frames, "frame", "frames") << ", "
        << Plural(int(s.Elements.size()), "element", "elements") << '\n';
    // Elements whose target did not resolve are still listed, and they are marked as not in the
    // file.
    for (const auto& e : s.Elements)
      out << "      " << (e.What == morvel::ElementInfo::Kind::Figure ? "figure " : "object ") << Quoted(e.Name)
          << " shows " << Quoted(e.Target) << (e.Resolved ? "" : " (not in the file)") << " at " << e.Location
          << ", scale " << e.Scale << '\n';
  }
  Heading(out, "materials", c.Materials);
  for (const auto& m : c.Materials) {
    out << "    " << Quoted(m.Name);
    if (!m.Object.empty()) out << " of object " << Quoted(m.Object);
    if (!m.DiffuseTexture.empty()) out << ", texture " << Quoted(m.DiffuseTexture);
    out << '\n';
  }
  Heading(out, "textures", c.Textures);
  for (const auto& t : c.Textures) {
    out << "    " << Quoted(t.Name) << ": " << Quoted(t.File);
    if (t.Found) out << " found at " << t.Resolved << '\n';
    else out << " not found\n";
  }
  // A negative Index means nothing is shown; the function returns before Frame or GetBounds is
  // asked for.
  const morvel::Shown shown = scene.GetShown();
  if (shown.Index < 0) {
    out << "  shown: nothing\n";
    return;
  }
  out << "  shown: " << morvel::KindName(shown.Kind) << ' ' << Quoted(shown.Name) << ", frame " << scene.Frame() << '\n';
  const morvel::Bounds box = scene.GetBounds();
  // Empty bounds print a word instead of Min and Max.
  if (box.Empty) out << "  bounds: empty\n";
  else out << "  bounds: " << box.Min << " to " << box.Max << ", size " << box.Size() << '\n';
}

std::string FailureLine(const std::string& path, const morvel::Error& error) {
  std::ostringstream line;
  line << path << ':';
  if (error.Line > 0) line << error.Line << ':' << error.Column << ':';
  line << ' ' << error.Message;
  return line.str();
}
