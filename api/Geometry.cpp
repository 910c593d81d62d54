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
// Weighing figures and binding tracks use the scene's skin arrays and bones: shows again
// what was shown, at its frame, however the build ends.
class TShownKeeper {
 public:
  explicit TShownKeeper(Scene& scene) : S(scene), Was(scene.GetShown()), Frame(scene.Frame()) {}
  ~TShownKeeper() {
    if (S.Show(Was)) S.SetFrame(Frame);
  }
  TShownKeeper(const TShownKeeper&) = delete;
  TShownKeeper& operator=(const TShownKeeper&) = delete;

 private:
  Scene& S;
  const Shown Was;
  const int Frame;
};

void CollectTurns(const TBone& bone, int frame, TTrackSamples& samples, std::vector<Quat>& turns) {
  TMatrixStack stack;
  TurnBone(bone, frame, stack, samples);
  turns.push_back(ToQuat(RotationOf(stack.Current())));
  for (const auto& child : bone.Children) CollectTurns(*child, frame, samples, turns);
}

const TBone* ShownRoot(const TAni8File& file) {
  if (!file.Sequence || !file.Sequence->Figure) return nullptr;
  return file.Sequence->Figure->Root.get();
}
}  // namespace

SceneGeometry GetGeometry(Scene& scene) {
  TAni8File& file = FileOf(scene);
  TShownKeeper keeper(scene);
  TMaterialTable materials(file);
  SceneGeometry result;
  for (const auto& object : file.Objects) result.Objects.push_back(BuildObjectGeometry(*object, materials));
  std::unordered_map<const TFigure*, int> figures;
  for (const auto& figure : file.Figures) {
    figures.try_emplace(figure.get(), static_cast<int>(result.Figures.size()));
    result.Figures.push_back(BuildFigureGeometry(file, *figure, materials, true));
  }
  for (const auto& sequence : file.Sequences) result.Sequences.push_back(BuildSequenceGeometry(*sequence, figures));
  result.Materials = std::move(materials.Materials);
  return result;
}

std::vector<Quat> BoneTurns(const Scene& scene, int frame) {
  std::vector<Quat> turns;
  const TBone* root = ShownRoot(FileOf(scene));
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
  const TAni8File& file = FileOf(scene);
  std::vector<Vec3> positions;
  if (!ShownRoot(file)) return positions;
  positions.reserve(file.Vertices.size());
  for (const TVector3& p : file.Vertices) positions.push_back(ToVec3(p));
  return positions;
}

}  // namespace morvel
