// The scene object: choosing what is shown, posing its frame and drawing it.
#include <algorithm>
#include <utility>

#include "anim8or/Posing.h"
#include "api/Errors.h"
#include "api/SceneState.h"
#include "morvel/Scene.h"

namespace morvel {

namespace {
// Object and Nothing both map to Object; PublicShown tells them apart with index -1.
ShownKind KindOf(TShownKind kind) {
  switch (kind) {
    case TShownKind::Figure: return ShownKind::Figure;
    case TShownKind::Sequence: return ShownKind::Sequence;
    case TShownKind::Scene: return ShownKind::Scene;
    case TShownKind::Object:
    case TShownKind::Nothing: break;
  }
  return ShownKind::Object;
}

// Never yields Nothing.
TShownKind KindOf(ShownKind kind) {
  switch (kind) {
    case ShownKind::Figure: return TShownKind::Figure;
    case ShownKind::Sequence: return TShownKind::Sequence;
    case ShownKind::Scene: return TShownKind::Scene;
    case ShownKind::Object: break;
  }
  return TShownKind::Object;
}

int CountOf(const TAni8File& file, TShownKind kind) {
  switch (kind) {
    case TShownKind::Object: return file.Objects.Count();
    case TShownKind::Figure: return file.Figures.Count();
    case TShownKind::Sequence: return file.Sequences.Count();
    case TShownKind::Scene: return file.Scenes.Count();
    // Nothing counts zero, so no index is ever valid for it.
    case TShownKind::Nothing: break;
  }
  return 0;
}

// In the order Showable lists them.
constexpr TShownKind kShowableKinds[] = {TShownKind::Object, TShownKind::Figure, TShownKind::Sequence,
                                         TShownKind::Scene};

// The index must be in range for its kind; Nothing gives an empty name.
std::string_view NameOf(const TAni8File& file, const TShown& shown) {
  switch (shown.Kind) {
    case TShownKind::Object: return file.Objects[shown.Index]->Name;
    case TShownKind::Figure: return file.Figures[shown.Index]->Name;
    case TShownKind::Sequence: return file.Sequences[shown.Index]->Name;
    case TShownKind::Scene: return file.Scenes[shown.Index]->Name;
    case TShownKind::Nothing: break;
  }
  return {};
}

Shown PublicShown(const TAni8File& file, const TShown& shown) {
  if (shown.Kind == TShownKind::Nothing) return {ShownKind::Object, -1, {}};
  return {KindOf(shown.Kind), shown.Index, std::string(NameOf(file, shown))};
}

void Report(Error* why, Error reason) {
  if (why) *why = std::move(reason);
}

Error NoSuchThing() {
  Error e;
  e.Kind = ErrorKind::Invalid;
  e.Message = "the file has nothing of that kind and index to show";
  return e;
}

// Selects and poses sequence index at frame 0 unless it is selected already.
void PoseSequence(TAni8File& file, int index) {
  // The sequence is only reselected when the index differs, but the frame is always reset to 0.
  if (SelectedSequenceIndex(file) != index) SelectSequence(file, index);
  ::SetFrame(file, 0);
}
}  // namespace

Scene::Scene(std::unique_ptr<State> state) : S(std::move(state)) {}

Scene::~Scene() = default;

const std::string& Scene::Path() const { return S->Path; }

std::vector<Shown> Scene::Showable() const {
  const TAni8File& file = *S->File;
  std::vector<Shown> all;
  for (const TShownKind kind : kShowableKinds)
    for (int i = 0; i < CountOf(file, kind); ++i) all.push_back(PublicShown(file, {kind, i}));
  return all;
}

Shown Scene::GetShown() const { return PublicShown(*S->File, S->Shown); }

// The index is checked before anything changes. A sequence is posed before Shown is committed; if
// posing throws, the previous selection and frame are restored, and if that also throws the
// selection is cleared with -1. Other kinds leave the file's selection as it is.
bool Scene::Show(const Shown& what, Error* why) {
  TAni8File& file = *S->File;
  const TShown wanted{KindOf(what.Kind), what.Index};
  if (what.Index < 0 || what.Index >= CountOf(file, wanted.Kind)) {
    Report(why, NoSuchThing());
    return false;
  }
  if (wanted.Kind == TShownKind::Sequence) {
    const int previous = SelectedSequenceIndex(file);
    const int previousFrame = file.Frame;
    try {
      PoseSequence(file, wanted.Index);
    } catch (...) {
      Report(why, ErrorOfCurrentException());
      // Back to the selection that worked before, so that nothing has changed.
      try {
        SelectSequence(file, previous);
        ::SetFrame(file, previousFrame);
      } catch (...) {
        SelectSequence(file, -1);
      }
      return false;
    }
  }
  S->Shown = wanted;
  // Showing anything starts again at frame 0, matching the pose PoseSequence set.
  S->Frame = 0;
  return true;
}

// Searches kinds in Showable order with indices ascending, so the first match wins when names
// repeat; an object and a figure both named "a" show the object.
bool Scene::Show(std::string_view name, Error* why) {
  const TAni8File& file = *S->File;
  for (const TShownKind kind : kShowableKinds)
    for (int i = 0; i < CountOf(file, kind); ++i)
      if (NameOf(file, {kind, i}) == name) return Show(Shown{KindOf(kind), i, {}}, why);
  Error e;
  e.Kind = ErrorKind::Unresolved;
  e.Message = "nothing of that name to show";
  e.Name = std::string(name);
  Report(why, std::move(e));
  return false;
}

int Scene::FrameCount() const {
  if (S->Shown.Kind != TShownKind::Sequence) return 1;
  // A sequence whose Frames is zero or negative still reports one frame.
  return std::max(1, S->File->Sequences[S->Shown.Index]->Frames);
}

float Scene::FrameRate() const { return S->File->FrameRate; }

int Scene::Frame() const { return S->Frame; }

// Only sequences are posed; for any other kind the frame is stored without a range check. When
// posing throws, Frame is left unchanged.
bool Scene::SetFrame(int frame, Error* why) {
  if (S->Shown.Kind == TShownKind::Sequence) {
    try {
      ::SetFrame(*S->File, frame);
    } catch (...) {
      Report(why, ErrorOfCurrentException());
      return false;
    }
  }
  S->Frame = frame;
  return true;
}

// The cache lets later draws replay what the first draw prepared.
void Scene::Draw() const { DrawShown(*S->File, S->Shown, S->Cache); }

}  // namespace morvel
