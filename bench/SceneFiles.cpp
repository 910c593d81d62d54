/*
 * Builds benchmark inputs as text: a height-field grid written both as an .an8 mesh and as a
 * Wavefront .obj, a grid of primitives, and a bone chain with a bending sequence. Each generator
 * appends formatted lines to one string through Append. The two grid writers share GridSide and
 * GridHeight, so they describe the same points and faces.
 */
#include "bench/SceneFiles.h"

#include <cmath>
#include <string>

namespace {
void Append(std::string& s, const char* format, auto... values) {
  char buffer[256];
  // The return value is the number of characters written, which sizes the append.
  const int n = std::snprintf(buffer, sizeof buffer, format, values...);
  s.append(buffer, static_cast<size_t>(n));
}
}  // namespace

namespace {
// The side is the floor of the square root, so 10000 points give 100 by 100, and 10001 also gives
// 100.
int GridSide(int points) { return static_cast<int>(std::sqrt(double(points))); }

double GridHeight(int i, int j) { return std::sin(i * 0.1) * std::cos(j * 0.1); }
}  // namespace

std::string LargeMeshText(int points) {
  const int side = GridSide(points);
  std::string s = "header { version { \"1.00\" } build { \"bench\" } }\n"
                  "material { \"grey\" surface { diffuse { rgb { 180 180 180 } factor { 1 } } } }\n"
                  "object { \"grid\"\n mesh {\n  name { \"grid\" }\n  materiallist { materialname { \"grey\" } }\n"
                  "  points {\n";
  // Points go row by row, so point (i, j) has index j * side + i.
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) Append(s, "   (%.4f %.4f %.4f)\n", i * 0.5, GridHeight(i, j), j * 0.5);
  s += "  }\n  faces {\n";
  for (int j = 0; j + 1 < side; ++j)
    for (int i = 0; i + 1 < side; ++i) {
      // Each cell's quad runs a, a+side, a+side+1, a+1. With side 3 and a = 0 that is 0, 3, 4, 1.
      // Each corner's index is written twice in its pair.
      const int a = j * side + i;
      Append(s, "   4 4 0 -1 ( (%d %d) (%d %d) (%d %d) (%d %d) )\n", a, a, a + side, a + side, a + side + 1,
             a + side + 1, a + 1, a + 1);
    }
  s += "  }\n }\n}\n";
  return s;
}

std::string LargeMeshObjText(int points) {
  const int side = GridSide(points);
  std::string s = "o grid\n";
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) Append(s, "v %.4f %.4f %.4f\n", i * 0.5, GridHeight(i, j), j * 0.5);
  for (int j = 0; j + 1 < side; ++j)
    for (int i = 0; i + 1 < side; ++i) {
      // The .obj corners are the .an8 corners plus one, so the two files list the same quads.
      const int a = j * side + i + 1;  // .obj counts from 1
      Append(s, "f %d %d %d %d\n", a, a + side, a + side + 1, a + 1);
    }
  return s;
}

std::string ManyPrimitivesText(int count) {
  std::string s = "material { \"red\" surface { diffuse { rgb { 255 0 0 } factor { 1 } } } }\nobject { \"many\"\n";
  for (int i = 0; i < count; ++i) {
    // Rows of 100 are spaced 3 units apart. Item 205, for example, sits at x 15, z 6, and as 205 %
    // 3 is 1 it is a sphere.
    const double x = (i % 100) * 3.0, z = (i / 100) * 3.0;
    switch (i % 3) {
      case 0:
        Append(s, " cube { base { origin { (%.2f 0 %.2f) } } material { \"red\" } scale { 2 2 2 } divisions { 2 2 2 } }\n", x, z);
        break;
      case 1:
        Append(s, " sphere { base { origin { (%.2f 0 %.2f) } } material { \"red\" } diameter { 2 } longlat { 12 8 } }\n", x, z);
        break;
      default:
        Append(s, " cylinder { base { origin { (%.2f 0 %.2f) } } material { \"red\" } length { 2 } diameter { 1 } longlat { 12 4 } capstart { } capend { } }\n", x, z);
    }
  }
  s += "}\n";
  return s;
}

std::string ManyBonesText(int bones) {
  std::string s = "object { \"segment\"\n mesh {\n  points {";
  // A ring of 32 points in two layers: 64 vertices a bone.
  for (int layer = 0; layer < 2; ++layer)
    for (int i = 0; i < 32; ++i)
      Append(s, " (%.4f %.4f %.4f)", std::cos(i * 0.19635) * 2, layer * 1.0, std::sin(i * 0.19635) * 2);
  s += " }\n  faces {";
  // Each quad joins ring points i and i+1 of the lower layer to the same points of the upper
  // layer, which are offset by 32. The % 32 wraps point 31 back to 0.
  for (int i = 0; i < 32; ++i) Append(s, " 4 0 0 -1 ( (%d) (%d) (%d) (%d) )", i, (i + 1) % 32, 32 + (i + 1) % 32, 32 + i);
  s += " }\n }\n}\nfigure { \"chain\"\n";
  // A chain deeper than the reader allows is split into branches of 200 under the root.
  const int branch = 200;
  // This counts the bone braces opened and not yet closed; each bone nests in the one before it.
  int open = 0;
  for (int b = 0; b < bones; ++b) {
    if (b > 0 && b % branch == 0) {
      // At b = 200, 199 braces are closed and only b0's is left open, so b200 starts a new branch
      // under b0.
      for (; open > 1; --open) s += "}\n";
    }
    Append(s, "bone { \"b%d\" length { 1 } orientation { (0 0 0.0087 0.99996) } influence { 0 0.5 3 1 0.5 3 }\n", b);
    // Each segment is weighted by its bone and the one before it; b0 is named twice.
    Append(s, " namedobject { \"segment\" weightedby { \"b%d\" } weightedby { \"b%d\" } }\n", b, b > 0 ? b - 1 : 0);
    ++open;
  }
  // This closes the bones still open, after which the line below closes the figure.
  for (; open > 0; --open) s += "}\n";
  s += "}\nsequence { \"bend\" figure { \"chain\" } frames { 10 }\n";
  // Every bone gets the same X track between frames 0 and 10.
  for (int b = 0; b < bones; ++b) Append(s, " jointangle { \"b%d\" \"X\" track { floatkey { 0 1.5 } floatkey { 10 -1.5 } } }\n", b);
  s += "}\n";
  return s;
}
