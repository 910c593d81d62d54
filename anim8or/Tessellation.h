// Turning primitives into vertex grids with normals, in the component's own frame. The
// vertex order is the contract with the drawing: cubes are six face grids stored row by
// row; spheres Latitude+1 rings of Longitude vertices from the bottom pole up; geodesic
// spheres the rings of GeodesicRingSize from the bottom pole up; cylinders Latitude+1 side
// rings from height 0 up, then a ring for the cap at Length and one for the cap at 0 where
// these exist.
#pragma once
#include <cstdint>

#include "GLTypes/VectorTypes.h"

class TCube;
class TSphere;
class TCylinder;

// Vertex counts in 64 bits, saturated far above any scene limit, so a caller can charge
// them before sizing anything.
int64_t CubeVertexCount(const TCube& cube);
int64_t SphereVertexCount(const TSphere& sphere);
int64_t CylinderVertexCount(const TCylinder& cylinder);

// A geodesic sphere of subdivision n is an octahedron whose faces are cut into n x n
// triangles, pushed out onto the sphere: 4n^2+2 points in 2n+1 rings of constant height,
// ring k holding the lattice points of level k-n. Subdivision 0 keeps the octahedron's
// six corners (as subdivision 1) and has no faces.
int32_t GeodesicRings(int32_t n);
// The points of ring k of a geodesic sphere of subdivision n: 4m for the m = n - |k - n|
// steps its lattice level has from the poles, one at a pole.
int32_t GeodesicRingSize(int32_t n, int32_t k);

// Whether a cylinder's ends have a cap: where the file asks for one and the end is not a
// point.
bool HasStartCap(const TCylinder& cylinder);
bool HasEndCap(const TCylinder& cylinder);

void BuildCube(TCube& cube);
// Fills one face grid of NB+1 rows of NA+1 vertices from index on, by repeated addition of
// StepA along a row and StepB between rows, starting at the corner and with the normal
// already stored at index; advances index past the grid.
void EmitCubeFace(TCube& cube, int& index, int NA, int NB, const TVector3& StepA, const TVector3& StepB);
void BuildSphere(TSphere& sphere);
void BuildCylinder(TCylinder& cylinder);
