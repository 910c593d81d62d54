// Binding tracks, sampling them and posing the bone tree of the selected sequence.
#include "anim8or/Posing.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorMath.h"
#include "anim8or/Ani8File.h"
#include "anim8or/Deformation.h"
#include "anim8or/LoadErrors.h"
#include "anim8or/NameResolution.h"
#include "anim8or/SkinArrays.h"
#include "anim8or/Weights.h"

namespace {
// Notes what one selection takes from the scene's budgets, however it ends.
class TSelectionCharge {
 public:
  explicit TSelectionCharge(TAni8File& file)
      : File(file), Entries(file.Budget.Used()), Weighings(file.Weighings.Used()) {}
  ~TSelectionCharge() {
    File.SelectionEntries = File.Budget.Used() - Entries;
    File.SelectionWeighings = File.Weighings.Used() - Weighings;
  }
  TSelectionCharge(const TSelectionCharge&) = delete;
  TSelectionCharge& operator=(const TSelectionCharge&) = delete;

 private:
  TAni8File& File;
  const int64_t Entries;
  const int64_t Weighings;
};
}  // namespace

namespace {
// Frees the skin arrays and gives back what filling them took from the budgets.
void ReleaseSkin(TAni8File& file) {
  std::vector<TVector3>().swap(file.Vertices);
  std::vector<TVector3>().swap(file.Normals);
  std::vector<TPointWeights>().swap(file.Weights);
  std::vector<TVector2>().swap(file.TexCoords);
  file.Budget.Release(file.SelectionEntries);
  file.Weighings.Release(file.SelectionWeighings);
  file.SelectionEntries = 0;
  file.SelectionWeighings = 0;
}
}  // namespace

void SelectSequence(TAni8File& file, int index) {
  file.Sequence = nullptr;
  ReleaseSkin(file);
  if (index < 0 || index >= file.Sequences.Count()) return;

  TSequence* sequence = file.Sequences[index];
  TFigure* figure = sequence->Figure;
  if (!figure)
    throw ENameNotFound("sequence \"" + sequence->Name + "\" animates the figure \"" + sequence->FigureName +
                            "\", which the file does not have",
                        sequence->FigureName);
  if (!figure->Root) throw std::runtime_error("sequence of a figure without bones");
  WeighFigure(file, *figure);
  file.Sequence = sequence;
  BindTracks(*figure->Root, *sequence);
}

void WeighFigure(TAni8File& file, TFigure& figure) {
  // The arrays are the figure's from here on, no sequence's.
  file.Sequence = nullptr;
  ReleaseSkin(file);
  const TSelectionCharge charge(file);
  if (!figure.Root) throw std::runtime_error("figure without bones");
  const int32_t n = figure.VertexCount;
  file.Budget.Take(n);
  file.Vertices.assign(size_t(n), TVector3{});
  file.Normals.assign(size_t(n), TVector3{});
  file.Weights.assign(size_t(n), TPointWeights{});
  TBone& root = *figure.Root;
  // Nothing is weighed yet, so this pass stores the rest positions that are weighed next.
  TMatrixStack stack;
  DeformBone(root, file, false, stack);
  ComputeWeights(root, file, TBoneIndex(root));
  FillSkinTexCoords(file, figure);
}

int SelectedSequenceIndex(const TAni8File& file) {
  for (int i = 0; i < file.Sequences.Count(); ++i)
    if (file.Sequences[i] == file.Sequence) return i;
  return -1;
}

namespace {
// The X, Y and Z tracks of each bone name, the later joint angle of a name and axis
// replacing the earlier: gathered once, so binding costs no search per bone.
using TTrackTable = std::unordered_map<std::string_view, std::array<TAngle*, 3>>;

void BindSubtree(TBone& bone, const TTrackTable& tracks) {
  const auto found = tracks.find(bone.Name);
  const std::array<TAngle*, 3> none{};
  const std::array<TAngle*, 3>& bound = found == tracks.end() ? none : found->second;
  bone.TrackX = bound[0];
  bone.TrackY = bound[1];
  bone.TrackZ = bound[2];
  for (const auto& child : bone.Children) BindSubtree(*child, tracks);
}
}  // namespace

void BindTracks(TBone& bone, const TSequence& sequence) {
  TTrackTable tracks;
  for (const auto& angle : sequence.JointAngles) {
    const char axis = angle->Axis;
    if (axis == 'X' || axis == 'Y' || axis == 'Z') tracks[angle->BoneName][size_t(axis - 'X')] = angle.get();
  }
  BindSubtree(bone, tracks);
}

void SetFrame(TAni8File& file, int frame) {
  if (!file.Sequence) return;
  file.Frame = frame;
  TBone& root = *file.Sequence->Figure->Root;
  TMatrixStack stack;
  TTrackSamples samples;
  PoseBone(root, frame, stack, samples);
  stack.LoadIdentity();
  DeformBone(root, file, false, stack);
  DeformBone(root, file, true, stack);
}

namespace {
float Sampled(TTrackSamples& samples, const TAngle& angle, int frame) {
  const auto [sample, isNew] = samples.try_emplace(&angle, 0.0f);
  if (isNew) sample->second = SampleTrack(angle, frame);
  return sample->second;
}
}  // namespace

void TurnBone(const TBone& bone, int frame, TMatrixStack& stack, TTrackSamples& samples) {
  ApplyQuaternion(stack, bone.Orientation);
  // On the matrix x, y, z: a point turns about z first, then y, then x.
  if (bone.TrackX) stack.Rotate(Sampled(samples, *bone.TrackX, frame), 1, 0, 0);
  if (bone.TrackY) stack.Rotate(Sampled(samples, *bone.TrackY, frame), 0, 1, 0);
  if (bone.TrackZ) stack.Rotate(Sampled(samples, *bone.TrackZ, frame), 0, 0, 1);
}

void PoseBone(TBone& bone, int frame, TMatrixStack& stack, TTrackSamples& samples) {
  stack.Push();
  TurnBone(bone, frame, stack, samples);
  stack.Translate(0, bone.Length, 0);
  stack.Push();
  stack.Multiply(bone.InverseRest);
  bone.SkinMatrix = stack.Current();
  stack.Pop();
  for (const auto& child : bone.Children) PoseBone(*child, frame, stack, samples);
  stack.Pop();
}

float SampleTrack(const TAngle& angle, int frame) {
  const TObjectList<TKey>& keys = angle.Keys;
  const int n = keys.Count();
  if (n == 0) throw std::runtime_error("joint angle without keys");
  int i = n - 1;
  while (i > 0 && frame < keys[i]->Frame) --i;
  const TKey& key = *keys[i];
  float v = key.Value;
  if (frame > key.Frame && i < n - 1) {
    // Here the next key lies after frame and this one before it, so the span is positive
    // even for keys out of order.
    const TKey& next = *keys[i + 1];
    const double span = double(next.Frame) - key.Frame;
    v = static_cast<float>(v + (double(next.Value) - v) * (double(frame) - key.Frame) / span);
  }
  return v;
}
