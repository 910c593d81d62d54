// An owning list of objects. Clearing or destroying it frees the items from the first to
// the last; items are never removed one by one.
#pragma once
#include <memory>
#include <stdexcept>
#include <vector>

template <typename T>
class TObjectList {
 public:
  TObjectList() = default;
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;
  ~TObjectList() { Clear(); }

  // Takes ownership of item and returns it.
  T* Add(std::unique_ptr<T> item) {
    Items.push_back(std::move(item));
    return Items.back().get();
  }
  T* operator[](int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds");
    return Items[static_cast<size_t>(index)].get();
  }
  int Count() const { return static_cast<int>(Items.size()); }
  bool Empty() const { return Items.empty(); }
  void Clear() {
    for (auto& item : Items) item.reset();
    Items.clear();
  }

  auto begin() const { return Items.begin(); }
  auto end() const { return Items.end(); }

 private:
  std::vector<std::unique_ptr<T>> Items;
};
