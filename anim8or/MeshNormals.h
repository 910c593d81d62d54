// Normals of a polygon mesh by the modeller's smoothing rule.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GLTypes/VectorTypes.h"

class TMesh;

// The unit normal of each face, in face order, from its first three points taken from the
// third back to the first (the modeller's faces run clockwise seen from outside); zero
// when those points lie on one line. The faces must name only points of the mesh.
std::vector<TVector3> FaceNormals(const TMesh& mesh);

// The corners that share a normal, and that normal.
struct TCornerNormals {
  std::vector<TVector3> Normals;   // one per set of corners that share it
  std::vector<uint32_t> OfCorner;  // each corner's set, in corner order
  const TVector3& operator[](size_t corner) const { return Normals[OfCorner[corner]]; }
};

// The normal of every corner, the corners being the faces' points in face order one after
// another. Around each point, corners whose faces are joined, directly or through others,
// across an edge at that point share the normalised mean of their faces' normals; two faces
// are joined across an edge they both have when their normals differ by at most the
// mesh's SmoothAngle degrees and the edge is not a crease. A face's own corners at one
// point are always joined, and each corner counts once in the mean. A corner cut off from
// every other keeps its face's normal; the faces' normals are those of FaceNormals. The
// faces and creases must name only points of the mesh. A large mesh is worked on two
// threads, with the same result.
TCornerNormals CornerNormals(const TMesh& mesh);
