// The load pipeline: the steps that turn a file name into a scene ready to draw, in
// their fixed order. A failure anywhere frees what was built and propagates.
//
// The map of a load, one line a step, in order: what it does (function, file).
//  1. Read the bytes of a regular file under 2 GiB (ReadFileText, library/FileText.cpp).
//  2. Keep the text up to its first NUL (SetText, ani8parser/Tokenizer.cpp); the reader charges the scene's Budget.
//  3. Read the top-level chunks in file order (ReadDocument, ani8parser/DocumentReader.cpp); inside it:
//     a. tokens: CR/LF lines, blanks, /* */ comments, keywords, strings, numbers (ani8parser/Tokenizer.cpp);
//     b. chunks passed over are skipped without recursion (SkipBlock, ani8parser/Tokenizer.cpp);
//     c. chunk readers, each opening with its grammar: ani8parser/{Material,Scene,Object,Mesh,Figure}Reader.cpp;
//     d. every primitive's vertices and list's entries charged before storing (TVertexBudget::Take, VertexBudget.cpp);
//     e. nesting bounded: groups by kMaxGroupDepth (ReadGroup), bone trees by kMaxBoneDepth (ReadBone);
//     f. a primitive tessellated as its chunk ends (Build{Cube,Sphere,Cylinder}, anim8or/Tessellation.cpp);
//     g. a mesh checked, its drawn arrays and normals built as it ends (FinishMesh, MeshArrays.cpp, MeshNormals.cpp);
//        a mesh of 65,536 corners or more has its normals computed on two threads (CornerNormals).
//  4. Resolve every component's material names (ResolveAllMaterials, anim8or/NameResolution.cpp).
//  5. Find texture images; point materials at their textures (ResolveTextures, anim8or/TexturePaths.cpp).
//  6. Set every figure up (SetupFigures, anim8or/FigureSetup.cpp); for each:
//     a. resolve its named objects' objects (ResolveNamedObjects, anim8or/NameResolution.cpp);
//     b. bound the set-up work by kMaxRestSteps (CheckRestSteps);
//     c. rest frames, tips and influence capsules of its bones (ComputeBoneRest);
//     d. number its vertices, at most kMaxSceneVertices (AssignVertexRanges);
//     e. bound the cost of one frame by kMaxFigureElements (CheckFigureElements).
//  7. Resolve each sequence's figure (ResolveSequenceFigures, anim8or/NameResolution.cpp).
//  8. Resolve what each scene element shows (ResolveSceneElements, anim8or/NameResolution.cpp).
//  9. Select the first sequence, if any (SelectSequence, anim8or/Posing.cpp); its figure must exist:
//     a. skin arrays charged and filled at rest (WeighFigure; DeformBone, anim8or/Deformation.cpp);
//     b. vertices weighed, the file's weights or the capsules' falloff (ComputeWeights, anim8or/Weights.cpp);
//     c. tracks bound to bones by name (BindTracks).
// 10. Pose frame 0 (SetFrame, anim8or/Posing.cpp):
//     a. tracks sampled, each once (SampleTrack), bones posed and skin matrices set (PoseBone);
//     b. skin positions, then normals, blended from the bones (DeformBone, anim8or/Deformation.cpp).
// On a failure the scene is freed in its fixed order (ReleaseAll, anim8or/Ani8File.cpp) and the exception goes on.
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
  } catch (...) {
    // The destructor's order, not member destruction's: see ReleaseAll.
    ReleaseAll();
    throw;
  }
}
