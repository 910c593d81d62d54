// The scene's lifetime: an empty scene, and freeing one in a fixed order. Loading a file
// into one is the load pipeline, library/LoadPipeline.cpp.
#include "anim8or/Ani8File.h"

TAni8File::TAni8File() = default;

// Member destruction would free the lists in reverse declaration order, and a constructor
// that throws never runs this destructor: both paths call ReleaseAll instead, so a scene,
// loaded or half loaded, is always freed in one order: objects, figures, textures,
// sequences, scenes, the file's materials, then the skin arrays.
TAni8File::~TAni8File() { ReleaseAll(); }

void TAni8File::ReleaseAll() {
  Objects.Clear();
  Figures.Clear();
  Textures.Clear();
  Sequences.Clear();
  Scenes.Clear();
  Materials.Clear();
  Sequence = nullptr;
  std::vector<TVector3>().swap(Vertices);
  std::vector<TVector3>().swap(Normals);
  std::vector<TPointWeights>().swap(Weights);
  std::vector<TVector2>().swap(TexCoords);
}
