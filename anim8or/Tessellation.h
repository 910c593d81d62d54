// Turning primitives into vertex grids with normals, in the component's own frame. The
// vertex order is the contract with the drawing: cubes are six face grids stored row by
// row, spheres Latitude+1 rings of Longitude vertices from the bottom pole up, cylinders
// Latitude+1 side rings from height 0 up, then a top and a bottom cap ring.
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

void BuildCube(TCube& cube);
// Fills one face grid of NB+1 rows of NA+1 vertices from index on, by repeated addition of
// StepA along a row and StepB between rows, starting at the corner and with the normal
// already stored at index; advances index past the grid.
void EmitCubeFace(TCube& cube, int& index, int NA, int NB, const TVector3& StepA, const TVector3& StepB);
void BuildSphere(TSphere& sphere);
void BuildCylinder(TCylinder& cylinder);
