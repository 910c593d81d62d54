#include "anim8or/NameResolution.h"

#include "anim8or/Ani8File.h"

TAni8File* CurrentFile = nullptr;

void ResolveAllMaterials(TAni8File& file) {
  CurrentFile = &file;
  for (const auto& object : file.Objects) ResolveObjectMaterials(*object);
}

void ResolveObjectMaterials(TObject3D& object) {
  for (const auto& component : object.Components) component->ResolveMaterials(&object);
}

void TSingleMesh::ResolveMaterials(TObject3D* owner) { Material = FindMaterial(owner, MaterialName); }

void TMesh::ResolveMaterials(TObject3D* owner) {
  for (auto& entry : MaterialList) entry.Material = FindMaterial(owner, entry.Name);
}

void TGroup::ResolveMaterials(TObject3D* owner) {
  for (const auto& child : Children) child->ResolveMaterials(owner);
}

namespace {
template <typename T>
T* FindByName(const TObjectList<T>& list, std::string_view name) {
  for (const auto& item : list)
    if (item->Name == name) return item.get();
  return nullptr;
}
}  // namespace

TMaterial* FindMaterial(TObject3D* owner, std::string_view name) {
  if (owner)
    if (TMaterial* own = FindByName(owner->Materials, name)) return own;
  return CurrentFile ? FindByName(CurrentFile->Materials, name) : nullptr;
}

void ResolveNamedObjects(TBone& bone, TAni8File& file) {
  for (const auto& named : bone.NamedObjects) named->Object = FindObject(file, named->ObjectName);
  for (const auto& child : bone.Children) ResolveNamedObjects(*child, file);
}

TObject3D* FindObject(TAni8File& file, std::string_view name) { return FindByName(file.Objects, name); }

TBone* FindBone(TBone& bone, std::string_view name) {
  if (bone.Name == name) return &bone;
  for (const auto& child : bone.Children)
    if (TBone* found = FindBone(*child, name)) return found;
  return nullptr;
}

void ResolveSequenceFigures(TAni8File& file) {
  for (const auto& sequence : file.Sequences) sequence->Figure = FindFigure(file, sequence->FigureName);
}

TFigure* FindFigure(TAni8File& file, std::string_view name) { return FindByName(file.Figures, name); }
