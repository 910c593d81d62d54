// Turning the names a file uses into references. A name that matches nothing gives none;
// each user of the reference decides what that means. Names match byte for byte and the
// first match in list order wins.
#pragma once
#include <string_view>
#include <unordered_map>

class TAni8File;
class TBone;
class TFigure;
class TMaterial;
class TObject3D;

// Resolves the materials of every component of every object of file. The file is passed
// down rather than kept anywhere, so loads on several threads never meet.
void ResolveAllMaterials(TAni8File& file);
void ResolveObjectMaterials(TAni8File& file, TObject3D& object);
// The owner's own material of that name, else file's, else none.
TMaterial* FindMaterial(TAni8File& file, TObject3D* owner, std::string_view name);
// Resolves the objects of the named objects of bone and its subtree, in preorder.
void ResolveNamedObjects(TBone& bone, TAni8File& file);
TObject3D* FindObject(TAni8File& file, std::string_view name);
// Depth-first preorder search of bone's subtree, bone itself first.
TBone* FindBone(TBone& bone, std::string_view name);

// The bone FindBone finds for each name in a tree, looked up in constant time: a figure
// may have many bones and many links to find among them.
class TBoneIndex {
 public:
  explicit TBoneIndex(TBone& root);
  TBone* Find(std::string_view name) const;

 private:
  void Add(TBone& bone);
  std::unordered_map<std::string_view, TBone*> First;
};
void ResolveSequenceFigures(TAni8File& file);
// Finds what each scene element shows: an element naming nothing keeps no reference.
void ResolveSceneElements(TAni8File& file);
TFigure* FindFigure(TAni8File& file, std::string_view name);
