// A loaded .an8 file: owns the whole scene and the skin arrays of the posed figure.
#pragma once
#include <string>
#include <vector>

#include "GLTypes/VectorTypes.h"
#include "anim8or/Components.h"
#include "anim8or/Figures.h"
#include "anim8or/Materials.h"
#include "anim8or/NameIndex.h"
#include "anim8or/ObjectList.h"
#include "anim8or/Scenes.h"
#include "anim8or/Sequences.h"
#include "anim8or/VertexBudget.h"

class TAni8File {
 public:
  // An empty scene: five empty lists, no sequence, frame 0, empty skin arrays.
  TAni8File();
  // Reads and prepares the scene in the named file; raises on any failure, with
  // everything built so far freed.
  explicit TAni8File(const std::string& FileName);
  ~TAni8File();
  TAni8File(const TAni8File&) = delete;
  TAni8File& operator=(const TAni8File&) = delete;

  TObjectList<TObject3D> Objects;
  TObjectList<TFigure> Figures;
  TObjectList<TTexture> Textures;
  TObjectList<TSequence> Sequences;
  TObjectList<TScene> Scenes;
  std::string Version;   // the header's version, empty when the file has none
  float FrameRate = 24;  // frames per second, from the environment chunk
  TSequence* Sequence = nullptr;  // reference: the selected sequence
  int32_t Frame = 0;
  std::vector<TVector3> Vertices;  // skinned positions of the selected figure
  std::vector<TVector3> Normals;
  std::vector<TPointWeights> Weights;
  // One per skin vertex when a component of the figure has texture coordinates, else none.
  std::vector<TVector2> TexCoords;
  TObjectList<TMaterial> Materials;  // the file's top-level materials
  TVertexBudget Budget;
  // Bone weighings (vertices times the links that weigh them) are work without memory:
  // they have a bound of their own.
  TVertexBudget Weighings{kMaxWeighings};
  // What the selected sequence's skin arrays and weights took from the two budgets; a
  // later selection gives it back, so choosing sequence after sequence never runs out.
  int64_t SelectionEntries = 0;
  int64_t SelectionWeighings = 0;
  TNameIndex<TMaterial> MaterialsByName;
  TNameIndex<TObject3D> ObjectsByName;
  TNameIndex<TFigure> FiguresByName;

 private:
  void ReleaseAll();
};
