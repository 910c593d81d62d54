// Choosing between replaying the prepared draw and preparing it again.
#include "anim8or/DrawCache.h"

#include "anim8or/Ani8File.h"
#include "anim8or/GLDrawTarget.h"
#include "anim8or/TextureImage.h"

void TDrawCache::Draw(TAni8File& file, const TShown& shown, TDrawTarget& target, const void* resources) {
  // The key records the address and size of each skin array's storage, so reallocating or resizing
  // them prepares again, while new values written in place are replayed.
  const TKey key{&file,
                 shown,
                 file.Sequence,
                 file.Vertices.data(),
                 file.Normals.data(),
                 file.TexCoords.data(),
                 file.Vertices.size(),
                 resources};
  if (Valid && key == Key) {
    // A failed replay clears validity, so the next call prepares again.
    Valid = Draws.Replay(target);
    return;
  }
  // Cleared first, so a traversal that throws leaves no half-prepared draw marked valid.
  Valid = false;
  TPreparingTarget preparing(target, Draws);
  DrawShown(file, shown, preparing);
  Key = key;
  Valid = true;
}

void TDrawCache::Clear() {
  Draws.Clear();
  Valid = false;
}

void DrawShown(TAni8File& file, const TShown& shown, TDrawCache& cache) {
  TGLDrawTarget target;
  cache.Draw(file, shown, target, CurrentGLContext());
}
