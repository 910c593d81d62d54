// The load pipeline: the steps that turn a file name into a scene ready to draw, in
// their fixed order. A failure anywhere frees what was built and propagates.
#include <cstdint>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "ani8parser/Ani8Parser.h"
#include "anim8or/Ani8File.h"
#include "anim8or/FigureSetup.h"
#include "anim8or/NameResolution.h"
#include "anim8or/Posing.h"
#include "anim8or/TexturePaths.h"
#include "library/FileText.h"

TAni8File::TAni8File(const std::string& FileName) {
  try {
    TAni8Parser parser;
    parser.Budget = &Budget;
    parser.SetText(ReadFileText(FileName));
    parser.ReadDocument(*this);
    Version = parser.Version;
    ResolveAllMaterials(*this);
    ResolveTextures(*this, FileName);
    SetupFigures(*this);
    ResolveSequenceFigures(*this);
    ResolveSceneElements(*this);
    SelectSequence(*this, 0);
    SetFrame(*this, 0);
#if defined(__GLIBC__)
    // The text and the working arrays of a large load would otherwise stay with the
    // process as free heap, often as much again as the scene holds; a small load leaves
    // too little to be worth the walk over the heap.
    constexpr int64_t kTrimAfter = 1 << 16;  // entries of the vertex budget
    if (Budget.Used() > kTrimAfter) malloc_trim(0);
#endif
  } catch (...) {
    ReleaseAll();
    throw;
  }
}
