// The bound on what one scene may allocate per vertex: component vertices, skin vertices
// and bone influences all draw on it. A small hostile file (a cube of huge divisions, a
// named object repeated or weighed many times) fails the load here instead of exhausting
// memory. Real models stay far below it.
#pragma once
#include <cstdint>

constexpr int64_t kMaxSceneVertices = int64_t(1) << 22;  // 4,194,304
// Vertex weighings one load may do: a named object weighed by many links repeats the
// whole capsule test over its vertices for each.
constexpr int64_t kMaxWeighings = int64_t(1) << 25;  // 33,554,432

class TVertexBudget {
 public:
  explicit TVertexBudget(int64_t limit = kMaxSceneVertices) : Limit(limit) {}
  // Takes count entries; raises when the total would exceed the limit.
  void Take(int64_t count);
  // Gives back count entries taken before.
  void Release(int64_t count);
  int64_t Used() const { return UsedEntries; }

 private:
  int64_t Limit;
  int64_t UsedEntries = 0;
};
