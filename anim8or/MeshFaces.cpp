// A mesh's points and faces as its flat arrays hold them.
#include <utility>

#include "anim8or/Components.h"

void TMesh::SetPoints(std::vector<TVector3> points) {
  Vertices = std::move(points);
  // PointCount is taken from the points given, so that drawn vertices later appended to Vertices
  // (index PointCount and up) are told apart from the points themselves.
  PointCount = Vertices.size();
}

TFaceView TMesh::Face(size_t f) const {
  // Face f's corners run from FaceStart[f] up to FaceStart[f + 1], so FaceStart holds one entry
  // more than there are faces.
  const size_t start = FaceStart[f], count = FaceStart[f + 1] - start;
  auto corners = [&](const std::vector<int32_t>& list) { return std::span<const int32_t>(list.data() + start, count); };
  TFaceView face;
  face.Flags = FaceFlags[f];
  face.Material = FaceMaterials[f];
  // -1 when the mesh has no face-normal chunk.
  face.Normal = FaceNormal.empty() ? -1 : FaceNormal[f];
  face.Points = corners(FacePoints);
  if (HasNormalIndices(f)) face.Normals = corners(FaceNormalIndices);
  if (HasTexCoordIndices(f)) face.TexCoords = corners(FaceTexCoordIndices);
  // With no added vertices, FaceVertices stays empty and the points are drawn as they are.
  face.Vertices = corners(FaceVertices.empty() ? FacePoints : FaceVertices);
  return face;
}
