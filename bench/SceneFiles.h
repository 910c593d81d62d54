// Large generated .an8 files for the benchmarks.
#pragma once
#include <string>

// A mesh of about points points in a square grid, with one quad face per grid cell.
std::string LargeMeshText(int points);
// The same grid as LargeMeshText's as a Wavefront .obj file: the points, then the faces.
std::string LargeMeshObjText(int points);
// An object of count primitives: cubes, spheres and cylinders in turn.
std::string ManyPrimitivesText(int count);
// A figure of a chain of bones, each carrying a named object of a small mesh weighed by
// itself and its parent, and a sequence that turns every bone.
std::string ManyBonesText(int bones);
