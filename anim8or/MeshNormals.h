// Smooth per-vertex normals of a polygon mesh.
#pragma once

class TMesh;

// Gives every vertex the unit direction of the sum of the unit normals of the faces that
// use it (the first three points of a face decide its normal); a vertex no face uses gets
// NaN. Raises when a face has fewer than three points or names a point the mesh does not
// have: such a mesh cannot be lit, skinned or drawn safely.
void ComputeMeshNormals(TMesh& mesh);
