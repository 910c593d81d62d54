// The bound on what one scene may allocate per vertex: component vertices, skin vertices
// and bone influences all draw on it. A small hostile file (a cube of huge divisions, a
// named object repeated or weighed many times) fails the load here instead of exhausting
// memory. Real models stay far below it.
#pragma once
#include <cstdint>

constexpr int64_t kMaxSceneVertices = int64_t(1) << 22;  // 4,194,304

class TVertexBudget {
 public:
  // Takes count entries; raises when the scene would exceed kMaxSceneVertices.
  void Take(int64_t count);
  int64_t Used() const { return UsedEntries; }

 private:
  int64_t UsedEntries = 0;
};
