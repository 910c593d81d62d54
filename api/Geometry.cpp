// The geometry of a whole scene, and the posed bones and skin of the shown sequence.
#include "morvel/Geometry.h"

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/Posing.h"
#include "api/Conversions.h"
#include "api/GeometryBuilders.h"
#include "api/MaterialTable.h"
#include "api/SceneState.h"
#include "morvel/Scene.h"

namespace morvel {
namespace {
// Weighing figures and binding tracks use the file's skin arrays and bones: selects again
// the sequence that was selected, posed at its frame, however the build ends. What the
// scene shows is not touched.
class TSelectionKeeper {
 public:
  explicit TSelectionKeeper(TAni8File& file) : File(file), Selected(SelectedSequenceIndex(file)), Frame(file.Frame) {}
  ~TSelectionKeeper() {
    try {
      SelectSequence(File, Selected);
      SetFrame(File, Frame);
    } catch (...) {
      // It was selected and posed before, so this cannot fail but for memory; show none then.
      SelectSequence(File, -1);
    }
  }
  TSelectionKeeper(const TSelectionKeeper&) = delete;
  TSelectionKeeper& operator=(const TSelectionKeeper&) = delete;

 private:
  TAni8File& File;
  const int Selected;
  const int Frame;
};

void CollectTurns(const TBone& bone, int frame, TTrackSamples& samples, std::vector<Quat>& turns) {
  TMatrixStack stack;
  TurnBone(bone, frame, stack, samples);
  turns.push_back(ToQuat(RotationOf(stack.Current())));
  for (const auto& child : bone.Children) CollectTurns(*child, frame, samples, turns);
}

// The root of the shown sequence's figure, when a sequence is shown and posed.
const TBone* ShownRoot(const Scene& scene) {
  const Scene::State& state = scene.Internal();
  const TAni8File& file = *state.File;
  if (state.Shown.Kind != TShownKind::Sequence || !file.Sequence) return nullptr;
  if (state.Shown.Index >= file.Sequences.Count() || file.Sequences[state.Shown.Index] != file.Sequence) return nullptr;
  return file.Sequence->Figure ? file.Sequence->Figure->Root.get() : nullptr;
}
}  // namespace

SceneGeometry GetGeometry(Scene& scene) {
  TAni8File& file = *scene.Internal().File;
  const TSelectionKeeper keeper(file);
  TMaterialTable materials(file);
  SceneGeometry result;
  for (const auto& object : file.Objects) result.Objects.push_back(BuildObjectGeometry(*object, materials));
  std::unordered_map<const TFigure*, int> figures;
  for (const auto& figure : file.Figures) {
    figures.try_emplace(figure.get(), static_cast<int>(result.Figures.size()));
    result.Figures.push_back(BuildFigureGeometry(file, *figure, materials));
  }
  for (const auto& sequence : file.Sequences) result.Sequences.push_back(BuildSequenceGeometry(*sequence, figures));
  result.Materials = std::move(materials.Materials);
  return result;
}

std::vector<Quat> BoneTurns(const Scene& scene, int frame) {
  std::vector<Quat> turns;
  const TBone* root = ShownRoot(scene);
  if (!root) return turns;
  TTrackSamples samples;
  try {
    CollectTurns(*root, frame, samples, turns);
  } catch (const std::exception&) {
    turns.clear();  // a track without keys: the sequence cannot be posed
  }
  return turns;
}

std::vector<Vec3> SkinPositions(const Scene& scene) {
  const TAni8File& file = *scene.Internal().File;
  std::vector<Vec3> positions;
  if (!ShownRoot(scene)) return positions;
  positions.reserve(file.Vertices.size());
  for (const TVector3& p : file.Vertices) positions.push_back(ToVec3(p));
  return positions;
}

}  // namespace morvel
