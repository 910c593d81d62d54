#include "anim8or/MeshNormals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <future>
#include <numbers>
#include <span>
#include <system_error>
#include <utility>

#include "GLTypes/VectorMath.h"
#include "anim8or/Components.h"

namespace {
// Faces beyond this many around one edge are compared with this many before them only, so
// that a hostile edge shared by very many faces cannot make the work quadratic. The
// modeller's meshes share an edge between two faces.
constexpr size_t kEdgeJoinWindow = 8;

// Meshes with this many corners or more are smoothed on two threads, each taking half the
// points: a large mesh loads faster where a second core is free, and the result is the same.
constexpr size_t kCornersForTwoThreads = size_t(1) << 16;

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

// Runs work on a thread of its own, or, where no thread can be had, at once on this one.
// The future waits for the thread when it is let go, so what the work refers to outlives
// it even when the caller fails first.
template <typename TWork>
auto OnAnotherThread(TWork work) -> std::future<decltype(work())> {
  try {
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, work);
  }
}

// Union-find over the corners around one point, numbered from 0: parent[i] leads to the
// corner that names i's set.
uint32_t FindSet(std::span<uint32_t> parent, uint32_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

void JoinSets(std::span<uint32_t> parent, uint32_t a, uint32_t b) { parent[FindSet(parent, a)] = FindSet(parent, b); }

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
    // Start[p] counts up through p's entries as they are placed, to where p + 1 starts;
    // moved one place on, it marks where each point starts again.
    for (size_t f = 0; f < mesh.FaceCount(); ++f)
      for (uint32_t c = FaceStart[f]; c < FaceStart[f + 1]; ++c)
        ByPoint[Start[static_cast<size_t>(FacePoints[c])]++] = {c, static_cast<int32_t>(f)};
    std::copy_backward(Start.begin(), Start.end() - 1, Start.end());
    Start[0] = 0;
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

// The work arrays for the n corners at one point.
struct TPointWork {
  std::span<uint32_t> Parent;                     // union-find, then each one's set by a corner in it
  std::span<std::pair<int32_t, int32_t>> Near;    // the points before and after each
  std::span<TVector3> Sums;                       // the sum of each set's face normals
  std::span<int32_t> Counts;                      // corners in each set, then the set's number
};

// Gives the corners around one point at a time their shared normals.
class TPointSmoother {
 public:
  TPointSmoother(const TMesh& mesh, const TCornerIndex& index, const std::vector<TVector3>& faceNormals)
      : Index(index), FaceNormals(faceNormals), Smoothing(mesh.SmoothAngle) {
    Creases.reserve(mesh.Creases.size());
    for (const TCrease& c : mesh.Creases) Creases.push_back(EdgeKey(c.A, c.B));
    std::sort(Creases.begin(), Creases.end());
  }

  // Gives every corner at point p its set in ofCorner, and each set its normal in normals. Most points
  // have few corners: their work arrays are on the stack, the others' held from point to
  // point.
  void Smooth(int32_t p, std::vector<TVector3>& normals, std::span<uint32_t> ofCorner) {
    const size_t first = Index.Start[static_cast<size_t>(p)], n = Index.Start[static_cast<size_t>(p) + 1] - first;
    if (n == 0) return;
    const TCorner* corners = Index.ByPoint.data() + first;
    if (n <= kFewCorners) {
      std::array<uint32_t, kFewCorners> parent;
      std::array<std::pair<int32_t, int32_t>, kFewCorners> near;
      std::array<TVector3, kFewCorners> sums;
      std::array<int32_t, kFewCorners> counts;
      Smooth(p, corners, {{parent.data(), n}, {near.data(), n}, {sums.data(), n}, {counts.data(), n}}, normals, ofCorner);
    } else {
      Parent.resize(n);
      Near.resize(n);
      Sums.resize(n);
      Counts.resize(n);
      Smooth(p, corners, {Parent, Near, Sums, Counts}, normals, ofCorner);
    }
  }

 private:
  // A point with this many corners or fewer, none of whose faces turns back on itself
  // there, has no more than kEdgeJoinWindow + 1 corners about any one edge.
  static constexpr size_t kFewCorners = kEdgeJoinWindow + 1;

  void Smooth(int32_t p, const TCorner* corners, const TPointWork& work, std::vector<TVector3>& normals,
              std::span<uint32_t> ofCorner) {
    const size_t n = work.Parent.size();
    bool fewAboutEachEdge = n <= kFewCorners;
    for (size_t i = 0; i < n; ++i) {
      work.Parent[i] = static_cast<uint32_t>(i);
      work.Near[i] = Index.Neighbours(corners[i]);
      if (work.Near[i].first == work.Near[i].second) fewAboutEachEdge = false;
    }
    if (fewAboutEachEdge) {
      JoinPairs(p, corners, work);
    } else {
      JoinAboutEdges(p, corners, work);
      for (size_t i = 0; i < n; ++i) work.Parent[i] = FindSet(work.Parent, static_cast<uint32_t>(i));
    }
    for (size_t i = 0; i < n; ++i) {
      work.Sums[i] = TVector3{};
      work.Counts[i] = 0;
    }
    // Sums in corner order, so that a smooth point sums its faces as they come.
    for (size_t i = 0; i < n; ++i) {
      AddToVector(work.Sums[work.Parent[i]], FaceNormals[static_cast<size_t>(corners[i].Face)]);
      ++work.Counts[work.Parent[i]];
    }
    for (size_t i = 0; i < n; ++i) {
      if (work.Counts[i] == 0) continue;
      TVector3& sum = work.Sums[i];
      ScaleVector(sum, sum, static_cast<float>(1.0 / work.Counts[i]));
      NormalizeVector(sum, sum);
      work.Counts[i] = static_cast<int32_t>(normals.size());
      normals.push_back(sum);
    }
    for (size_t i = 0; i < n; ++i)
      ofCorner[corners[i].Number] = static_cast<uint32_t>(work.Counts[work.Parent[i]]);
  }

  // Gives each corner the first corner of its set as parent: corners that share a face, or
  // an edge between faces the smoothing joins, are joined, every pair compared and the sets
  // found as bit masks.
  void JoinPairs(int32_t p, const TCorner* corners, const TPointWork& work) const {
    static_assert(kFewCorners < 32);
    const size_t n = work.Parent.size();
    std::array<uint32_t, kFewCorners> joined{};  // bit j of joined[i]: corners i and j are joined
    for (size_t j = 1; j < n; ++j)
      for (size_t i = 0; i < j; ++i) {
        const int32_t fa = corners[i].Face, fb = corners[j].Face;
        const int32_t before = work.Near[i].first, after = work.Near[i].second;
        const auto sharesEdge = [&](int32_t q) {
          return q != p && (q == before || q == after) && !IsCrease(p, q);
        };
        if (fa == fb || ((sharesEdge(work.Near[j].first) || sharesEdge(work.Near[j].second)) &&
                         Smoothing.Joins(FaceNormals[size_t(fa)], FaceNormals[size_t(fb)]))) {
          joined[i] |= 1u << j;
          joined[j] |= 1u << i;
        }
      }
    uint32_t left = (1u << n) - 1;
    while (left != 0) {
      const uint32_t first = static_cast<uint32_t>(std::countr_zero(left));
      uint32_t set = 1u << first, reach = set;
      while (reach != 0) {
        const uint32_t more = joined[size_t(std::countr_zero(reach))] & ~set;
        reach &= reach - 1;
        set |= more;
        reach |= more;
      }
      left &= ~set;
      for (uint32_t bits = set; bits != 0; bits &= bits - 1) work.Parent[size_t(std::countr_zero(bits))] = first;
    }
  }

  // The same join with the corners' edges sorted by their other point to find those they
  // share; faces beyond kEdgeJoinWindow about one edge meet only that many before them.
  void JoinAboutEdges(int32_t p, const TCorner* corners, const TPointWork& work) {
    const size_t n = work.Parent.size();
    Edges.clear();
    for (size_t i = 0; i < n; ++i) {
      if (i > 0 && corners[i - 1].Face == corners[i].Face)
        JoinSets(work.Parent, static_cast<uint32_t>(i - 1), static_cast<uint32_t>(i));
      for (const int32_t q : {work.Near[i].first, work.Near[i].second})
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
            if (fa == fb || Smoothing.Joins(FaceNormals[size_t(fa)], FaceNormals[size_t(fb)]))
              JoinSets(work.Parent, a, b);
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
  // The work arrays of points with many corners.
  std::vector<uint32_t> Parent;
  std::vector<std::pair<int32_t, int32_t>> Near;
  std::vector<TVector3> Sums;
  std::vector<int32_t> Counts;
  std::vector<std::pair<int32_t, uint32_t>> Edges;  // (the other point, corner at p)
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

TCornerNormals CornerNormals(const TMesh& mesh) {
  const bool large = mesh.FacePoints.size() >= kCornersForTwoThreads;
  // The face normals are computed beside the corner index, which does not need them.
  std::vector<TVector3> faceNormals;
  std::future<std::vector<TVector3>> computing;
  if (large) computing = OnAnotherThread([&mesh] { return FaceNormals(mesh); });
  const TCornerIndex index(mesh);
  faceNormals = computing.valid() ? computing.get() : FaceNormals(mesh);

  TCornerNormals result;
  result.OfCorner.resize(index.ByPoint.size());
  const int32_t points = static_cast<int32_t>(mesh.PointCount);
  // Each run of points has its own smoother and list of normals, and writes the sets of
  // its own corners only.
  const auto smooth = [&](int32_t from, int32_t to, std::vector<TVector3>& normals) {
    TPointSmoother smoother(mesh, index, faceNormals);
    normals.reserve(static_cast<size_t>(to - from));  // a smooth mesh has one set at each point
    for (int32_t p = from; p < to; ++p) smoother.Smooth(p, normals, result.OfCorner);
  };
  if (!large) {
    smooth(0, points, result.Normals);
    return result;
  }
  const int32_t half = points / 2;
  std::vector<TVector3> secondHalf;
  std::future<void> other = OnAnotherThread([&] { smooth(half, points, secondHalf); });
  smooth(0, half, result.Normals);
  other.get();
  // The second half's sets are numbered after the first's.
  const uint32_t offset = static_cast<uint32_t>(result.Normals.size());
  for (size_t i = index.Start[static_cast<size_t>(half)]; i < index.ByPoint.size(); ++i)
    result.OfCorner[index.ByPoint[i].Number] += offset;
  result.Normals.insert(result.Normals.end(), secondHalf.begin(), secondHalf.end());
  return result;
}
