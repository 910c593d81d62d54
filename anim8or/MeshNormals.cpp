#include "anim8or/MeshNormals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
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
    return All || DotProduct(a, b) >= Limit;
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

// The corners of a mesh by point: those of point p are ByPoint[Start[p]] up to
// ByPoint[Start[p + 1]], in corner order, so a face's corners at one point follow each
// other.
class TCornerIndex {
 public:
  explicit TCornerIndex(const TMesh& mesh) : FaceStart(mesh.FaceStart), FacePoints(mesh.FacePoints) {
    Start.assign(mesh.PointCount + 1, 0);
    for (const int32_t p : FacePoints) ++Start[static_cast<size_t>(p) + 1];
    for (size_t p = 1; p < Start.size(); ++p) Start[p] += Start[p - 1];
    ByPoint.resize(FacePoints.size());
    std::vector<uint32_t> next(Start.begin(), Start.end() - 1);
    for (size_t f = 0; f < mesh.FaceCount(); ++f)
      for (uint32_t c = FaceStart[f]; c < FaceStart[f + 1]; ++c)
        ByPoint[next[static_cast<size_t>(FacePoints[c])]++] = {c, static_cast<int32_t>(f)};
  }

  // The points before and after the corner in its face.
  std::pair<int32_t, int32_t> Neighbours(const TCorner& c) const {
    const size_t start = FaceStart[static_cast<size_t>(c.Face)];
    const size_t size = FaceStart[static_cast<size_t>(c.Face) + 1] - start, at = c.Number - start;
    return {FacePoints[start + (at + size - 1) % size], FacePoints[start + (at + 1) % size]};
  }

  const std::vector<uint32_t>& FaceStart;
  const std::vector<int32_t>& FacePoints;
  std::vector<uint32_t> Start;  // corner numbers, below 2^32 as FaceStart holds them
  std::vector<TCorner> ByPoint;
};

// Gives the corners around one point at a time their shared normals; holds the work
// arrays from point to point.
class TPointSmoother {
 public:
  TPointSmoother(const TMesh& mesh, const TCornerIndex& index, const std::vector<TVector3>& faceNormals)
      : Index(index), FaceNormals(faceNormals), Smoothing(mesh.SmoothAngle) {
    Creases.reserve(mesh.Creases.size());
    for (const TCrease& c : mesh.Creases) Creases.push_back(EdgeKey(c.A, c.B));
    std::sort(Creases.begin(), Creases.end());
  }

  // Writes the normal of every corner at point p into result, indexed by corner number.
  void Smooth(int32_t p, std::vector<TVector3>& result) {
    const size_t first = Index.Start[static_cast<size_t>(p)], n = Index.Start[static_cast<size_t>(p) + 1] - first;
    if (n == 0) return;
    const TCorner* corners = Index.ByPoint.data() + first;
    Join(p, corners, n);
    // Sums in corner order, so that a smooth point sums its faces as they come.
    Sums.assign(n, TVector3{});
    Counts.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t root = Sets.Find(static_cast<uint32_t>(i));
      AddToVector(Sums[root], FaceNormals[static_cast<size_t>(corners[i].Face)]);
      ++Counts[root];
    }
    for (size_t i = 0; i < n; ++i) {
      if (Counts[i] == 0) continue;
      ScaleVector(Sums[i], Sums[i], static_cast<float>(1.0 / Counts[i]));
      NormalizeVector(Sums[i], Sums[i]);
    }
    for (size_t i = 0; i < n; ++i) result[corners[i].Number] = Sums[Sets.Find(static_cast<uint32_t>(i))];
  }

 private:
  // Joins the n corners at p that share a face, or an edge between faces the smoothing
  // joins; the corners' edges are sorted by their other point to find those they share.
  void Join(int32_t p, const TCorner* corners, size_t n) {
    Sets.Reset(n);
    Edges.clear();
    for (size_t i = 0; i < n; ++i) {
      if (i > 0 && corners[i - 1].Face == corners[i].Face)
        Sets.Join(static_cast<uint32_t>(i - 1), static_cast<uint32_t>(i));
      const auto [before, after] = Index.Neighbours(corners[i]);
      for (const int32_t q : {before, after})
        if (q != p) Edges.push_back({q, static_cast<uint32_t>(i)});
    }
    std::sort(Edges.begin(), Edges.end());
    for (size_t run = 0; run < Edges.size();) {
      size_t end = run + 1;
      while (end < Edges.size() && Edges[end].first == Edges[run].first) ++end;
      if (!std::binary_search(Creases.begin(), Creases.end(), EdgeKey(p, Edges[run].first)))
        for (size_t j = run + 1; j < end; ++j)
          for (size_t i = j - std::min(j - run, kEdgeJoinWindow); i < j; ++i) {
            const uint32_t a = Edges[i].second, b = Edges[j].second;
            const int32_t fa = corners[a].Face, fb = corners[b].Face;
            if (fa == fb || Smoothing.Joins(FaceNormals[size_t(fa)], FaceNormals[size_t(fb)])) Sets.Join(a, b);
          }
      run = end;
    }
  }

  const TCornerIndex& Index;
  const std::vector<TVector3>& FaceNormals;
  const TSmoothing Smoothing;
  std::vector<uint64_t> Creases;  // sorted edge keys
  TCornerSets Sets;
  std::vector<std::pair<int32_t, uint32_t>> Edges;  // (the other point, corner at p)
  std::vector<TVector3> Sums;
  std::vector<int32_t> Counts;
};
}  // namespace

std::vector<TVector3> FaceNormals(const TMesh& mesh) {
  std::vector<TVector3> normals;
  normals.reserve(mesh.FaceCount());
  const std::span<const TVector3> points = mesh.Points();
  for (size_t face = 0; face < mesh.FaceCount(); ++face) {
    const int32_t* corners = mesh.FacePoints.data() + mesh.FaceStart[face];
    const TVector3& A = points[static_cast<size_t>(corners[2])];
    const TVector3& B = points[static_cast<size_t>(corners[1])];
    const TVector3& C = points[static_cast<size_t>(corners[0])];
    TVector3 u, v;
    SubtractVectors(B, A, u);
    SubtractVectors(C, A, v);
    TVector3 f;
    CrossProduct(u, v, f);
    NormalizeVector(f, f);
    normals.push_back(f);
  }
  return normals;
}

std::vector<TVector3> CornerNormals(const TMesh& mesh, const std::vector<TVector3>& faceNormals) {
  const TCornerIndex index(mesh);
  TPointSmoother smoother(mesh, index, faceNormals);
  std::vector<TVector3> result(index.ByPoint.size());
  const int32_t points = static_cast<int32_t>(mesh.PointCount);
  for (int32_t p = 0; p < points; ++p) smoother.Smooth(p, result);
  return result;
}
