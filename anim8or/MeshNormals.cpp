#include "anim8or/MeshNormals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "GLTypes/VectorMath.h"
#include "anim8or/Components.h"

namespace {
// Faces beyond this many around one edge are compared with this many before them only, so
// that a hostile edge shared by very many faces cannot make the work quadratic. The
// modeller's meshes share an edge between two faces.
constexpr size_t kEdgeJoinWindow = 8;

uint64_t EdgeKey(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

// Whether two faces with these normals may share a normal across an edge.
class TSmoothing {
 public:
  explicit TSmoothing(float angle)
      : All(angle >= 180), Limit(angle >= 0 ? std::cos(double(angle) * std::numbers::pi / 180) : 2) {}
  bool Joins(const TVector3& a, const TVector3& b) const {
    return All || double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z >= Limit;
  }

 private:
  bool All;
  double Limit;  // the least cosine of the angle between joined normals; 2 joins nothing
};

// Union-find over the corners around one point, numbered from 0.
class TCornerSets {
 public:
  void Reset(size_t n) {
    Parent.resize(n);
    for (size_t i = 0; i < n; ++i) Parent[i] = static_cast<uint32_t>(i);
  }
  uint32_t Find(uint32_t i) {
    while (Parent[i] != i) i = Parent[i] = Parent[Parent[i]];
    return i;
  }
  void Join(uint32_t a, uint32_t b) { Parent[Find(a)] = Find(b); }

 private:
  std::vector<uint32_t> Parent;
};

// A corner: its number in corner order and its face. A file below 2 GiB cannot hold 2^32
// corners.
struct TCorner {
  uint32_t Number;
  int32_t Face;
};
}  // namespace

std::vector<TVector3> FaceNormals(const TMesh& mesh) {
  std::vector<TVector3> normals;
  normals.reserve(static_cast<size_t>(mesh.Faces.Count()));
  for (const auto& face : mesh.Faces) {
    const TVector3& A = mesh.Points[static_cast<size_t>(face->Points[2])];
    const TVector3& B = mesh.Points[static_cast<size_t>(face->Points[1])];
    const TVector3& C = mesh.Points[static_cast<size_t>(face->Points[0])];
    TVector3 u, v;
    SubtractVectors(B, A, u);
    SubtractVectors(C, A, v);
    TVector3 f{static_cast<float>(double(u.y) * v.z - double(v.y) * u.z),
               static_cast<float>(double(u.z) * v.x - double(v.z) * u.x),
               static_cast<float>(double(u.x) * v.y - double(v.x) * u.y)};
    NormalizeVector(f, f);
    normals.push_back(f);
  }
  return normals;
}

std::vector<TVector3> CornerNormals(const TMesh& mesh, const std::vector<TVector3>& faceNormals) {
  // Each face's points and its first corner; then the corners of each point, in corner
  // order: counted, then placed.
  const size_t pointCount = mesh.Points.size();
  std::vector<const std::vector<int32_t>*> facePoints;
  std::vector<uint32_t> faceStart;
  facePoints.reserve(static_cast<size_t>(mesh.Faces.Count()));
  faceStart.reserve(static_cast<size_t>(mesh.Faces.Count()));
  std::vector<size_t> start(pointCount + 1, 0);
  size_t cornerCount = 0;
  for (const auto& face : mesh.Faces) {
    facePoints.push_back(&face->Points);
    faceStart.push_back(static_cast<uint32_t>(cornerCount));
    for (const int32_t p : face->Points) ++start[static_cast<size_t>(p) + 1];
    cornerCount += face->Points.size();
  }
  for (size_t p = 0; p < pointCount; ++p) start[p + 1] += start[p];
  std::vector<TCorner> byPoint(cornerCount);
  {
    std::vector<size_t> next(start.begin(), start.end() - 1);
    uint32_t corner = 0;
    for (size_t f = 0; f < facePoints.size(); ++f)
      for (const int32_t p : *facePoints[f]) byPoint[next[static_cast<size_t>(p)]++] = {corner++, static_cast<int32_t>(f)};
  }
  std::vector<uint64_t> creases;
  creases.reserve(mesh.Creases.size());
  for (const TCrease& c : mesh.Creases) creases.push_back(EdgeKey(c.A, c.B));
  std::sort(creases.begin(), creases.end());

  const TSmoothing smoothing(mesh.SmoothAngle);
  std::vector<TVector3> result(cornerCount);
  TCornerSets sets;
  std::vector<std::pair<int32_t, uint32_t>> edges;  // (the other point, local corner)
  std::vector<TVector3> sums;
  std::vector<int32_t> counts;
  for (size_t p = 0; p < pointCount; ++p) {
    const TCorner* corners = byPoint.data() + start[p];
    const size_t n = start[p + 1] - start[p];
    if (n == 0) continue;
    sets.Reset(n);
    edges.clear();
    for (size_t i = 0; i < n; ++i) {
      const TCorner& c = corners[i];
      const std::vector<int32_t>& points = *facePoints[static_cast<size_t>(c.Face)];
      const size_t size = points.size(), at = c.Number - faceStart[static_cast<size_t>(c.Face)];
      // A face's corners at one point follow each other in corner order.
      if (i > 0 && corners[i - 1].Face == c.Face) sets.Join(static_cast<uint32_t>(i - 1), static_cast<uint32_t>(i));
      for (const int32_t q : {points[(at + size - 1) % size], points[(at + 1) % size]})
        if (q != static_cast<int32_t>(p)) edges.push_back({q, static_cast<uint32_t>(i)});
    }
    std::sort(edges.begin(), edges.end());
    for (size_t run = 0; run < edges.size();) {
      size_t end = run + 1;
      while (end < edges.size() && edges[end].first == edges[run].first) ++end;
      if (!std::binary_search(creases.begin(), creases.end(), EdgeKey(static_cast<int32_t>(p), edges[run].first))) {
        for (size_t j = run + 1; j < end; ++j)
          for (size_t i = j - std::min(j - run, kEdgeJoinWindow); i < j; ++i) {
            const uint32_t a = edges[i].second, b = edges[j].second;
            const int32_t fa = corners[a].Face, fb = corners[b].Face;
            if (fa == fb || smoothing.Joins(faceNormals[size_t(fa)], faceNormals[size_t(fb)])) sets.Join(a, b);
          }
      }
      run = end;
    }
    // Sums in corner order, so that a smooth point sums its faces as they come.
    sums.assign(n, TVector3{});
    counts.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t root = sets.Find(static_cast<uint32_t>(i));
      AddToVector(sums[root], faceNormals[static_cast<size_t>(corners[i].Face)]);
      ++counts[root];
    }
    for (size_t i = 0; i < n; ++i) {
      if (counts[i] == 0) continue;
      ScaleVector(sums[i], sums[i], static_cast<float>(1.0 / counts[i]));
      NormalizeVector(sums[i], sums[i]);
    }
    for (size_t i = 0; i < n; ++i) result[corners[i].Number] = sums[sets.Find(static_cast<uint32_t>(i))];
  }
  return result;
}
