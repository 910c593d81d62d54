// The materials geometry refers to, numbered: the file's own, then each object's own in
// object order, then any other the drawing applies, in the order it first does.
#pragma once
#include <unordered_map>
#include <vector>

#include "morvel/Contents.h"

class TAni8File;
class TMaterial;

class TMaterialTable {
 public:
  explicit TMaterialTable(const TAni8File& file);
  // The number of material, entered if it is new.
  int IndexOf(const TMaterial& material);

  std::vector<morvel::MaterialInfo> Materials;

 private:
  void Enter(const TMaterial& material, const std::string& object);

  std::unordered_map<const TMaterial*, int> Numbers;
};
