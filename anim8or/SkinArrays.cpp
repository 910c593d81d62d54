#include "anim8or/SkinArrays.h"

#include <stdexcept>

#include "anim8or/Ani8File.h"

void RequireSkinRange(const TAni8File& file, int first, int count) {
  const int64_t end = int64_t(first) + count;
  if (first < 0 || count < 0 || end > int64_t(file.Vertices.size()) ||
      end > int64_t(file.Normals.size()) || end > int64_t(file.Weights.size()))
    throw std::out_of_range("vertex range outside the skin arrays");
}
