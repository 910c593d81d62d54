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
    const uint32_t start = FaceStart[static_cast<size_t>(c.Face)], end = FaceStart[static_cast<size_t>(c.Face) + 1];
    return {FacePoints[c.Number == start ? end - 1 : c.Number - 1], FacePoints[c.Number + 1 == end ? start : c.Number + 1]};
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

  // Gives every corner at point p its set in result, and each set its normal.
  void Smooth(int32_t p, TCornerNormals& result) {
    const size_t first = Index.Start[static_cast<size_t>(p)], n = Index.Start[static_cast<size_t>(p) + 1] - first;
    if (n == 0) return;
    const TCorner* corners = Index.ByPoint.data() + first;
    Join(p, corners, n);
    Roots.resize(n);
    for (size_t i = 0; i < n; ++i) Roots[i] = Sets.Find(static_cast<uint32_t>(i));
    // Sums in corner order, so that a smooth point sums its faces as they come.
    Sums.assign(n, TVector3{});
    Counts.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      AddToVector(Sums[Roots[i]], FaceNormals[static_cast<size_t>(corners[i].Face)]);
      ++Counts[Roots[i]];
    }
    for (size_t i = 0; i < n; ++i) {
      if (Counts[i] == 0) continue;
      ScaleVector(Sums[i], Sums[i], static_cast<float>(1.0 / Counts[i]));
      NormalizeVector(Sums[i], Sums[i]);
      Counts[i] = static_cast<int32_t>(result.Normals.size());  // from here on, the set's number
      result.Normals.push_back(Sums[i]);
    }
    for (size_t i = 0; i < n; ++i)
      result.OfCorner[corners[i].Number] = static_cast<uint32_t>(Counts[Roots[i]]);
  }

 private:
  // Joins the n corners at p that share a face, or an edge between faces the smoothing
  // joins.
  void Join(int32_t p, const TCorner* corners, size_t n) {
    Sets.Reset(n);
    Near.resize(n);
    // A point with few corners, none of whose faces turns back on itself there, has no
    // more than kEdgeJoinWindow + 1 corners about any one edge: every pair is compared.
    bool fewAboutEachEdge = n <= kEdgeJoinWindow + 1;
    for (size_t i = 0; i < n; ++i) {
      Near[i] = Index.Neighbours(corners[i]);
      if (Near[i].first == Near[i].second) fewAboutEachEdge = false;
    }
    if (fewAboutEachEdge) JoinPairs(p, corners, n);
    else JoinAboutEdges(p, corners, n);
  }

  void JoinPairs(int32_t p, const TCorner* corners, size_t n) {
    for (size_t j = 1; j < n; ++j)
      for (size_t i = 0; i < j; ++i) {
        const uint32_t a = static_cast<uint32_t>(i), b = static_cast<uint32_t>(j);
        const int32_t fa = corners[i].Face, fb = corners[j].Face;
        if (fa == fb) {
          Sets.Join(a, b);
          continue;
        }
        bool shareEdge = false;
        for (const int32_t q : {Near[j].first, Near[j].second})
          if (q != p && (q == Near[i].first || q == Near[i].second) && !IsCrease(p, q)) shareEdge = true;
        if (shareEdge && Smoothing.Joins(FaceNormals[size_t(fa)], FaceNormals[size_t(fb)])) Sets.Join(a, b);
      }
  }

  // The corners' edges sorted by their other point, to find those they share; faces beyond
  // kEdgeJoinWindow about one edge meet only that many before them.
  void JoinAboutEdges(int32_t p, const TCorner* corners, size_t n) {
    Edges.clear();
    for (size_t i = 0; i < n; ++i) {
      if (i > 0 && corners[i - 1].Face == corners[i].Face)
        Sets.Join(static_cast<uint32_t>(i - 1), static_cast<uint32_t>(i));
      for (const int32_t q : {Near[i].first, Near[i].second})
        if (q != p) Edges.push_back({q, static_cast<uint32_t>(i)});
    }
    std::sort(Edges.begin(), Edges.end());
    for (size_t run = 0; run < Edges.size();) {
      size_t end = run + 1;
      while (end < Edges.size() && Edges[end].first == Edges[run].first) ++end;
      if (!IsCrease(p, Edges[run].first))
        for (size_t j = run + 1; j < end; ++j)
          for (size_t i = j - std::min(j - run, kEdgeJoinWindow); i < j; ++i) {
            const uint32_t a = Edges[i].second, b = Edges[j].second;
            const int32_t fa = corners[a].Face, fb = corners[b].Face;
            if (fa == fb || Smoothing.Joins(FaceNormals[size_t(fa)], FaceNormals[size_t(fb)])) Sets.Join(a, b);
          }
      run = end;
    }
  }

  bool IsCrease(int32_t p, int32_t q) const {
    return !Creases.empty() && std::binary_search(Creases.begin(), Creases.end(), EdgeKey(p, q));
  }

  const TCornerIndex& Index;
  const std::vector<TVector3>& FaceNormals;
  const TSmoothing Smoothing;
  std::vector<uint64_t> Creases;  // sorted edge keys
  TCornerSets Sets;
  std::vector<std::pair<int32_t, int32_t>> Near;    // the points before and after each corner at p
  std::vector<std::pair<int32_t, uint32_t>> Edges;  // (the other point, corner at p)
  std::vector<uint32_t> Roots;  // each corner's set, named by one corner in it
  std::vector<TVector3> Sums;
  std::vector<int32_t> Counts;  // corners in each set, then the set's number in the result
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

TCornerNormals CornerNormals(const TMesh& mesh, const std::vector<TVector3>& faceNormals) {
  const TCornerIndex index(mesh);
  TPointSmoother smoother(mesh, index, faceNormals);
  TCornerNormals result;
  result.OfCorner.resize(index.ByPoint.size());
  result.Normals.reserve(mesh.PointCount);  // a smooth mesh has one set at each point
  const int32_t points = static_cast<int32_t>(mesh.PointCount);
  for (int32_t p = 0; p < points; ++p) smoother.Smooth(p, result);
  return result;
}
