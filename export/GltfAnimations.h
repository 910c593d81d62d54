// Sequences as glTF animations.
//
// One animation per sequence, with a rotation channel for each joint its tracks turn, in
// every placement of its figure. The rotations are keyed at every frame from 0 to the
// sequence's last (frame N at N / frame rate seconds) with the turns morvel poses at that
// frame, so a glTF player shows frame N exactly as morvel does; between frames it
// interpolates the turn spherically where morvel interpolates each axis's angle.
#pragma once
#include <vector>

namespace morvel {

class Scene;
struct GltfBuild;

// Most bone turns one animation may sample (frames times the figure's bones): a sequence
// of hostile length is left out with a warning instead of exhausting time and memory.
constexpr long long kMaxAnimationKeys = 1LL << 22;

// Adds the animations of sequences (indices into SceneGeometry::Sequences) whose figures
// are placed. Poses them through scene, and shows again what it showed, at its frame.
void AddAnimations(GltfBuild& build, Scene& scene, const std::vector<int>& sequences);

}  // namespace morvel
