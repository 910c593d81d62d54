/*
 * Turns the names a loaded file uses into pointers: each component's materials, each bone's named
 * objects, each sequence's figure and each scene element's object or figure. Objects, figures and
 * materials are looked up through TNameIndex over their owning lists, which catches up with items
 * appended since the last lookup. Bones are looked up through TBoneIndex, a map filled once by a
 * preorder walk. A name that matches nothing leaves a null pointer.
 */
#include "anim8or/NameResolution.h"

#include "anim8or/Ani8File.h"

void ResolveAllMaterials(TAni8File& file) {
  for (const auto& object : file.Objects) ResolveObjectMaterials(file, *object);
}

void ResolveObjectMaterials(TAni8File& file, TObject3D& object) {
  // Each component resolves through its own ResolveMaterials, with the object passed as the owner
  // whose materials are searched first.
  for (const auto& component : object.Components) component->ResolveMaterials(file, &object);
}

void TSingleMesh::ResolveMaterials(TAni8File& file, TObject3D* owner) {
  Material = FindMaterial(file, owner, MaterialName);
}

void TMesh::ResolveMaterials(TAni8File& file, TObject3D* owner) {
  for (auto& entry : MaterialList) entry.Material = FindMaterial(file, owner, entry.Name);
}

void TGroup::ResolveMaterials(TAni8File& file, TObject3D* owner) {
  // Children get the group's owner, not the group, so nested meshes search the enclosing object's
  // materials.
  for (const auto& child : Children) child->ResolveMaterials(file, owner);
}

TMaterial* FindMaterial(TAni8File& file, TObject3D* owner, std::string_view name) {
  // A null owner, or an owner without that name, falls back to the file's materials.
  if (owner)
    if (TMaterial* own = owner->MaterialsByName.Find(owner->Materials, name)) return own;
  return file.MaterialsByName.Find(file.Materials, name);
}

void ResolveNamedObjects(TBone& bone, TAni8File& file) {
  for (const auto& named : bone.NamedObjects) named->Object = FindObject(file, named->ObjectName);
  for (const auto& child : bone.Children) ResolveNamedObjects(*child, file);
}

TObject3D* FindObject(TAni8File& file, std::string_view name) { return file.ObjectsByName.Find(file.Objects, name); }

TBone* FindBone(TBone& bone, std::string_view name) {
  if (bone.Name == name) return &bone;
  for (const auto& child : bone.Children)
    if (TBone* found = FindBone(*child, name)) return found;
  return nullptr;
}

TBoneIndex::TBoneIndex(TBone& root) { Add(root); }

void TBoneIndex::Add(TBone& bone) {
  // try_emplace keeps the first bone met in preorder, which is the bone FindBone returns for that
  // name. The keys are views of each bone's Name, so bones must not be renamed or freed while the
  // index is in use.
  First.try_emplace(bone.Name, &bone);
  for (const auto& child : bone.Children) Add(*child);
}

TBone* TBoneIndex::Find(std::string_view name) const {
  const auto found = First.find(name);
  return found == First.end() ? nullptr : found->second;
}

void ResolveSequenceFigures(TAni8File& file) {
  for (const auto& sequence : file.Sequences) sequence->Figure = FindFigure(file, sequence->FigureName);
}

void ResolveSceneElements(TAni8File& file) {
  for (const auto& scene : file.Scenes)
    for (const auto& element : scene->Elements) {
      // Any kind other than Object is taken as a figure.
      if (element->Kind == TSceneElement::TKind::Object) element->Object = FindObject(file, element->TargetName);
      else element->Figure = FindFigure(file, element->TargetName);
    }
}

TFigure* FindFigure(TAni8File& file, std::string_view name) { return file.FiguresByName.Find(file.Figures, name); }
