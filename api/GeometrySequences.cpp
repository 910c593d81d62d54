// Sequences: their keyed tracks and the bones each one turns, as posing binds them.
#include "anim8or/Figures.h"
#include "anim8or/Posing.h"
#include "anim8or/Sequences.h"
#include "api/GeometryBuilders.h"

namespace {
using TTrackNumbers = std::unordered_map<const TAngle*, int>;

// For each X, Y or Z track bound to a bone, adds that bone's number to the track's list; at()
// throws if the track is not one of this sequence's or the bone has no number.
void CollectBound(const TBone& bone, const TBoneNumbers& bones, const TTrackNumbers& tracks,
                  std::vector<morvel::TrackGeometry>& result) {
  for (const TAngle* track : {bone.TrackX, bone.TrackY, bone.TrackZ})
    if (track) result[size_t(tracks.at(track))].Bones.push_back(bones.at(&bone));
  for (const auto& child : bone.Children) CollectBound(*child, bones, tracks, result);
}
}  // namespace

morvel::SequenceGeometry BuildSequenceGeometry(TSequence& sequence,
                                               const std::unordered_map<const TFigure*, int>& figures) {
  morvel::SequenceGeometry result;
  result.Name = sequence.Name;
  result.Frames = sequence.Frames;
  TTrackNumbers tracks;
  // Tracks are numbered in JointAngles order, and the result keeps that order.
  for (const auto& angle : sequence.JointAngles) {
    morvel::TrackGeometry track;
    track.BoneName = angle->BoneName;
    track.Axis = angle->Axis;
    for (const auto& key : angle->Keys) track.Keys.push_back({key->Frame, key->Value});
    tracks.try_emplace(angle.get(), static_cast<int>(result.Tracks.size()));
    result.Tracks.push_back(std::move(track));
  }
  TFigure* figure = sequence.Figure;
  // Without a figure or root, every track keeps an empty bone list.
  if (!figure || !figure->Root) return result;
  // Throws if the sequence's figure is not in the map.
  result.Figure = figures.at(figure);
  // Binding comes first because CollectBound reads the bones' track pointers.
  BindTracks(*figure->Root, sequence);
  CollectBound(*figure->Root, NumberBones(*figure), tracks, result.Tracks);
  return result;
}
