/*
 * Numbers materials by pointer: the constructor enters the file's own materials, then each
 * object's in object order, and IndexOf enters any other the first time it is asked for, so each
 * material keeps the one number it first got.
 */
#include "api/MaterialTable.h"

#include "anim8or/Ani8File.h"
#include "api/Conversions.h"

TMaterialTable::TMaterialTable(const TAni8File& file) {
  for (const auto& material : file.Materials) Enter(*material, "");
  for (const auto& object : file.Objects)
    for (const auto& material : object->Materials) Enter(*material, object->Name);
}

int TMaterialTable::IndexOf(const TMaterial& material) {
  const auto found = Numbers.find(&material);
  if (found != Numbers.end()) return found->second;
  Enter(material, "");
  return Numbers.at(&material);
}

void TMaterialTable::Enter(const TMaterial& material, const std::string& object) {
  // A material already numbered keeps its first number and its first description.
  if (!Numbers.try_emplace(&material, static_cast<int>(Materials.size())).second) return;
  Materials.push_back(DescribeMaterial(material, object));
}
