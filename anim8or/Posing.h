// Selecting a sequence and posing its figure.
#pragma once
#include <unordered_map>

class TAngle;
class TAni8File;
class TBone;
class TFigure;
class TMatrixStack;
class TSequence;

// Makes sequence index current (none if there is no such sequence), binds its tracks,
// stores the figure's rest vertices in the skin arrays and weighs them. What the previous
// selection took from the scene's budgets is given back first. Raises when the sequence
// has no figure or the scene's budget cannot take the arrays; the next selection clears
// what was left half done.
void SelectSequence(TAni8File& file, int index);
// Stores the figure's rest vertices in the skin arrays and weighs them, as selecting a
// sequence of it does, with no sequence selected. Raises as SelectSequence does.
void WeighFigure(TAni8File& file, TFigure& figure);
// The index of the selected sequence in file's list, -1 when none is selected.
int SelectedSequenceIndex(const TAni8File& file);
// Binds to bone and its subtree the sequence's joint angles named for them ("X", "Y",
// "Z" only; a later one replaces an earlier one); unbound tracks become none.
void BindTracks(TBone& bone, const TSequence& sequence);
// Poses the current sequence at frame and deforms the skin; nothing without a sequence.
// Raises when a bound track has no keys.
void SetFrame(TAni8File& file, int frame);
// The angle of each track already sampled at the frame being posed: bones that share a
// name share their tracks, and each track is sampled once however many bones it drives.
using TTrackSamples = std::unordered_map<const TAngle*, float>;
// Multiplies the stack's current matrix by the bone's turn at frame: its rest orientation,
// then its bound X, Y and Z tracks sampled at frame.
void TurnBone(const TBone& bone, int frame, TMatrixStack& stack, TTrackSamples& samples);
// Poses bone and its subtree at frame and sets each SkinMatrix. On entry the stack's
// current matrix is the posed frame at the parent's tip; it is the same on return.
void PoseBone(TBone& bone, int frame, TMatrixStack& stack, TTrackSamples& samples);
// The angle in degrees of the track at frame: held before the first and after the last
// key, linear between keys. Raises for a track without keys.
float SampleTrack(const TAngle& angle, int frame);
