// The prepared draw of what a scene shows, kept while the geometry it reads stays where it
// is: the skin arrays are read at draw time, so posing another frame keeps it; showing
// something else, selecting another sequence or drawing into another OpenGL context
// prepares it again. It belongs to one scene (morvel::Scene keeps one).
#pragma once
#include <cstddef>

#include "anim8or/Drawing.h"
#include "anim8or/PreparedDraw.h"

class TSequence;

class TDrawCache {
 public:
  // Draws shown from file into target as DrawShown does: by replaying the prepared draw
  // when it was prepared for the same shown, skin arrays and resources (what target's
  // textures belong to), else through the traversal while preparing it.
  void Draw(TAni8File& file, const TShown& shown, TDrawTarget& target, const void* resources);
  // Forgets the prepared draw.
  void Clear();
  // Whether a prepared draw is kept.
  bool Prepared() const { return Valid; }

 private:
  struct TKey {
    const TAni8File* File = nullptr;
    TShown Shown;
    const TSequence* Sequence = nullptr;
    const void* Vertices = nullptr;
    const void* Normals = nullptr;
    const void* TexCoords = nullptr;
    std::size_t Count = 0;
    const void* Resources = nullptr;
    bool operator==(const TKey&) const = default;
  };

  TPreparedDraw Draws;
  TKey Key;
  bool Valid = false;
};

// Draws shown into the OpenGL context current on this thread through cache.
void DrawShown(TAni8File& file, const TShown& shown, TDrawCache& cache);
