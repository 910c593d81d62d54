/*
 * Keeps a running count of entries against a fixed limit.
 */
#include "anim8or/VertexBudget.h"

#include "anim8or/LoadErrors.h"

void TVertexBudget::Take(int64_t count) {
  // Comparing with Limit - UsedEntries cannot overflow, as UsedEntries + count could.
  if (count < 0 || count > Limit - UsedEntries) throw ELimitExceeded("scene exceeds the vertex limit");
  UsedEntries += count;
}

void TVertexBudget::Release(int64_t count) { UsedEntries -= count; }
