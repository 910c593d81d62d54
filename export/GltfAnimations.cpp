/*
 * Converts sequences into glTF animations by posing the scene at each frame and recording the bone
 * rotations it gives. AddAnimations saves what the scene shows and its frame, settles one frame
 * rate, and runs AddAnimation per sequence. It then shows the saved state again, because each
 * AddAnimation calls Show on the scene. Within one sequence, every frame is sampled before
 * anything is written, so a sequence dropped midway adds nothing to the buffer or the model.
 */
#include "export/GltfAnimations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "export/GltfBuild.h"
#include "morvel/Scene.h"

namespace morvel {
namespace {
// The bones any of the sequence's tracks turn, in bone order.
std::vector<int> TurnedBones(const SequenceGeometry& sequence) {
  std::vector<int> bones;
  // Tracks can name the same bone. For example, tracks {3,1} and {1,5} become {1,3,5} after the
  // sort and unique.
  for (const TrackGeometry& track : sequence.Tracks) bones.insert(bones.end(), track.Bones.begin(), track.Bones.end());
  std::sort(bones.begin(), bones.end());
  bones.erase(std::unique(bones.begin(), bones.end()), bones.end());
  return bones;
}

float UsableFrameRate(GltfBuild& build, const Scene& scene) {
  const float rate = scene.FrameRate();
  // NaN, infinity, zero and negative rates all fall back to 24, and a warning says so.
  if (std::isfinite(rate) && rate > 0) return rate;
  build.Warnings.push_back("the frame rate " + std::to_string(rate) +
                           " is unusable: animations play at 24 frames a second");
  return 24;
}

void AddAnimation(GltfBuild& build, Scene& scene, int index, float rate) {
  const SequenceGeometry& sequence = build.Geometry.Sequences[size_t(index)];
  const std::string name = "sequence \"" + sequence.Name + "\": ";
  std::vector<const GltfFigureInstance*> instances;
  for (const GltfFigureInstance& instance : build.FigureInstances)
    if (instance.Figure == sequence.Figure) instances.push_back(&instance);
  // A sequence whose figure is never placed has no joint nodes to drive, so it is skipped without
  // a warning.
  if (instances.empty()) return;
  const std::vector<int> bones = TurnedBones(sequence);
  if (bones.empty()) {
    build.Warnings.push_back(name + "turns no bone; no animation");
    return;
  }
  // A sequence of zero or negative length still gets one key at time 0.
  const int frames = std::max(sequence.Frames, 1);
  // Every frame samples every bone of the figure.
  const size_t figureBones = build.Geometry.Figures[size_t(sequence.Figure)].Bones.size();
  // The product is taken in long long so it cannot overflow int. For example, 1000 frames times
  // 5000 bones is 5,000,000, above 1 << 22, so the sequence is skipped.
  if (static_cast<long long>(frames) * static_cast<long long>(figureBones) > kMaxAnimationKeys) {
    build.Warnings.push_back(name + std::to_string(frames) + " frames are too many to key; no animation");
    return;
  }
  Error why;
  // BoneTurns poses whatever the scene shows, so the sequence must be shown first.
  if (!scene.Show(Shown{ShownKind::Sequence, index, sequence.Name}, &why)) {
    build.Warnings.push_back(name + "cannot be posed (" + why.Message + "); no animation");
    return;
  }

  std::vector<float> times(size_t(frames), 0.0f);
  std::vector<std::vector<float>> rotations(bones.size());
  for (int frame = 0; frame < frames; ++frame) {
    // Times are computed in double, then narrowed; frame 12 at 24 frames a second is 0.5 s.
    times[size_t(frame)] = static_cast<float>(frame / double(rate));
    const std::vector<Quat> turns = BoneTurns(scene, frame);
    if (turns.empty()) {
      build.Warnings.push_back(name + "cannot be posed at frame " + std::to_string(frame) + "; no animation");
      return;
    }
    for (size_t b = 0; b < bones.size(); ++b) {
      const Quat& q = turns.at(size_t(bones[b]));
      // Quaternions are stored X, Y, Z, W per key, the order glTF rotations use.
      rotations[b].insert(rotations[b].end(), {q.X, q.Y, q.Z, q.W});
    }
  }

  GltfBuffer& buffer = build.Buffer;
  tinygltf::Animation animation;
  animation.name = sequence.Name;
  // All bones' samplers share this one time accessor, and it carries min and max because glTF
  // requires them on animation inputs.
  const int input = buffer.AddFloats(times, TINYGLTF_TYPE_SCALAR, 0, true);
  for (size_t b = 0; b < bones.size(); ++b) {
    tinygltf::AnimationSampler sampler;
    sampler.input = input;
    sampler.output = buffer.AddFloats(rotations[b], TINYGLTF_TYPE_VEC4, 0, false);
    sampler.interpolation = "LINEAR";
    animation.samplers.push_back(sampler);
    for (const GltfFigureInstance* instance : instances) {
      tinygltf::AnimationChannel channel;
      // Samplers are pushed one per bone in order, so bone b's sampler sits at index b.
      channel.sampler = static_cast<int>(b);
      // Every placement of the figure gets its own channel on the same sampler.
      channel.target_node = instance->Joints.at(size_t(bones[b]));
      channel.target_path = "rotation";
      animation.channels.push_back(channel);
    }
  }
  build.Model.animations.push_back(std::move(animation));
}
}  // namespace

void AddAnimations(GltfBuild& build, Scene& scene, const std::vector<int>& sequences) {
  // Without a placed figure no animation can target anything, so the scene is not even posed.
  if (sequences.empty() || build.FigureInstances.empty()) return;
  const Shown shown = scene.GetShown();
  const int frame = scene.Frame();
  const float rate = UsableFrameRate(build, scene);
  for (const int sequence : sequences) AddAnimation(build, scene, sequence, rate);
  // The saved frame is restored only if the saved view can be shown again.
  if (scene.Show(shown)) scene.SetFrame(frame);
}

}  // namespace morvel
