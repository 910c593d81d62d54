// The first item of each name in an owning list, found in constant time: a file may hold
// many names, and searching the whole list for each would take quadratic time. The index
// follows its list as it grows; items are only appended, and their names do not change
// once read.
#pragma once
#include <string_view>
#include <unordered_map>

#include "anim8or/ObjectList.h"

template <typename T>
class TNameIndex {
 public:
  // The first item of list whose Name equals name, else none.
  T* Find(const TObjectList<T>& list, std::string_view name) {
    for (; Indexed < list.Count(); ++Indexed) {
      T* item = list[Indexed];
      First.try_emplace(item->Name, item);
    }
    const auto found = First.find(name);
    return found == First.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<std::string_view, T*> First;
  int Indexed = 0;
};
