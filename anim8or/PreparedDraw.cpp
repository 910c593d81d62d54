// Recording a draw into runs of elements, and replaying it.
#include "anim8or/PreparedDraw.h"

#include <algorithm>

namespace {
// Sends one recorded step to the target.
struct TReplayer {
  // Same starts true and turns false at the first texture whose answer differs from the recorded
  // one. Because of the && it then stays false for the rest of the replay.
  TDrawTarget& Target;
  const TPreparedDraw& Prepared;
  const TMatrix4& Caller;
  bool Same = true;

  void operator()(const TPreparedDraw::TArraySwitch& s) {
    if (s.On)
      Target.EnableArray(s.Array);
    else
      Target.DisableArray(s.Array);
  }
  void operator()(const TPreparedDraw::TArrays& s) { Target.SetArrays(s.Vertices, s.Normals, s.Count); }
  void operator()(const TPreparedDraw::TTexCoords& s) { Target.SetTexCoords(s.Coords, s.Count); }
  // Multiplies the recorded local matrix by the caller's now, as TPreparingTarget::LoadMatrix did
  // with the caller's at recording.
  void operator()(const TPreparedDraw::TLocalMatrix& s) { Target.LoadMatrix(MatrixProduct(Caller, s.Local)); }
  void operator()(const TPreparedDraw::TLighting& s) {
    if (s.Light0)
      Target.EnableLight0();
    else
      Target.EnableLighting();
  }
  void operator()(const TPreparedDraw::TColour& s) { Target.Material(s.Parameter, s.Rgba.data()); }
  // The texture is still bound on a mismatch; only the result tells the caller to prepare again.
  void operator()(const TPreparedDraw::TTextured& s) { Same = Target.Texture(s.Texture) == s.Had && Same; }
  void operator()(const TPreparedDraw::TComponent& s) { Target.BeginComponent(*s.Component, s.First); }
  void operator()(const TPreparedDraw::TUsedMaterial& s) { Target.UseMaterial(*s.Material); }
  void operator()(const TPreparedDraw::TRun& s) { Target.DrawRun(Prepared.Runs[s.Index]); }
};

// Whether every primitive of the run is whole in its mode, so that one primitive of all
// its elements draws the same.
bool Joinable(const TElementRun& run) {
  // Elements per primitive: 4 for quads, 3 for triangles, 0 for any other mode, which is never
  // joined. Quads with counts {4, 8} join; {4, 3} do not. Empty counts join.
  const int per = run.Mode == TPrimitiveMode::Quads ? 4 : run.Mode == TPrimitiveMode::Triangles ? 3 : 0;
  return per > 0 && std::all_of(run.Counts.begin(), run.Counts.end(), [per](int32_t n) { return n % per == 0; });
}
// The run's polygons as triangles, cut as TElementRun::Fan says.
std::vector<int32_t> FanOf(const TElementRun& run) {
  std::vector<int32_t> fan;
  std::size_t triangles = 0;
  // A polygon of n elements gives n - 2 triangles and fewer than 3 give none: counts {5, 2}
  // reserve 9 indices.
  for (const int32_t n : run.Counts) triangles += n >= 3 ? std::size_t(n - 2) : 0;
  fan.reserve(3 * triangles);
  for (std::size_t p = 0; p < run.Counts.size(); ++p) {
    // Starts must already be set, as EndDraw does before calling this.
    const auto* e = static_cast<const int32_t*>(run.Starts[p]);
    // Each triangle ends on the polygon's first element: 5 elements e0..e4 give (e1,e2,e0),
    // (e2,e3,e0), (e3,e4,e0).
    for (int32_t i = 2; i < run.Counts[p]; ++i) fan.insert(fan.end(), {e[i - 1], e[i], e[0]});
  }
  return fan;
}
}  // namespace

// Calls BeginDraw once before the steps and hands its matrix back to EndDraw after them, so that
// every recorded matrix is put on top of the same caller's matrix.
bool TPreparedDraw::Replay(TDrawTarget& target) const {
  const TMatrix4 caller = target.BeginDraw();
  TReplayer replayer{target, *this, caller};
  for (const TStep& step : Steps) std::visit(replayer, step);
  target.EndDraw(caller);
  return replayer.Same;
}

void TPreparedDraw::Clear() {
  Steps.clear();
  Runs.clear();
}

TPreparingTarget::TPreparingTarget(TDrawTarget& target, TPreparedDraw& prepared)
    : Target(target), Prepared(prepared) {
  // Any steps and runs of an earlier recording are dropped, so that run indices start at 0.
  Prepared.Clear();
}

TMatrix4 TPreparingTarget::BeginDraw() {
  // The traversal gets the identity, so the matrices it loads are relative to Caller and can be
  // replayed under another caller.
  Caller = Target.BeginDraw();
  return IdentityMatrix();
}

void TPreparingTarget::EndDraw(const TMatrix4&) {
  // Starts are built only after all elements are in, because push_back may move Elements and would
  // leave earlier pointers dangling. Counts {4, 4} give data()+0 and data()+4.
  for (TElementRun& run : Prepared.Runs) {
    run.Starts.clear();
    run.Starts.reserve(run.Counts.size());
    std::size_t at = 0;
    for (const int32_t n : run.Counts) {
      run.Starts.push_back(run.Elements.data() + at);
      at += std::size_t(n);
    }
    run.Joined = Joinable(run);
    if (run.Mode == TPrimitiveMode::Polygon) run.Fan = FanOf(run);
  }
  Target.EndDraw(Caller);
}

void TPreparingTarget::Add(TPreparedDraw::TStep step) {
  Prepared.Steps.push_back(step);
  // Any recorded step closes the open run, so elements on both sides of a state change never share
  // a run.
  RunOpen = false;
}

void TPreparingTarget::EnableArray(TClientArray array) {
  Add(TPreparedDraw::TArraySwitch{array, true});
  Target.EnableArray(array);
}

void TPreparingTarget::DisableArray(TClientArray array) {
  Add(TPreparedDraw::TArraySwitch{array, false});
  Target.DisableArray(array);
}

void TPreparingTarget::SetArrays(const TVector3* vertices, const TVector3* normals, int count) {
  Add(TPreparedDraw::TArrays{vertices, normals, count});
  Target.SetArrays(vertices, normals, count);
}

void TPreparingTarget::LoadMatrix(const TMatrix4& m) {
  Add(TPreparedDraw::TLocalMatrix{m});
  Target.LoadMatrix(MatrixProduct(Caller, m));
}

void TPreparingTarget::Begin(TPrimitiveMode mode) {
  // A run is extended only while no other step came since it; a new mode or a closed run records a
  // TRun step and a new run.
  if (!RunOpen || Prepared.Runs.back().Mode != mode) {
    Add(TPreparedDraw::TRun{Prepared.Runs.size()});
    Prepared.Runs.emplace_back().Mode = mode;
    RunOpen = true;
  }
  // Begun lets End count this primitive's elements alone within the shared run.
  Begun = Prepared.Runs.back().Elements.size();
  Target.Begin(mode);
}

void TPreparingTarget::Element(int index) {
  Prepared.Runs.back().Elements.push_back(index);
  Target.Element(index);
}

void TPreparingTarget::End() {
  TElementRun& run = Prepared.Runs.back();
  run.Counts.push_back(static_cast<int32_t>(run.Elements.size() - Begun));
  Target.End();
}

void TPreparingTarget::EnableLighting() {
  Add(TPreparedDraw::TLighting{false});
  Target.EnableLighting();
}

void TPreparingTarget::EnableLight0() {
  Add(TPreparedDraw::TLighting{true});
  Target.EnableLight0();
}

void TPreparingTarget::Material(TMaterialParameter parameter, const float rgba[4]) {
  Add(TPreparedDraw::TColour{parameter, {rgba[0], rgba[1], rgba[2], rgba[3]}});
  Target.Material(parameter, rgba);
}

void TPreparingTarget::SetTexCoords(const TVector2* coords, int count) {
  Add(TPreparedDraw::TTexCoords{coords, count});
  Target.SetTexCoords(coords, count);
}

bool TPreparingTarget::Texture(TTexture* texture) {
  // Asks the target first so that the recorded Had is what replay compares its own answer against.
  const bool had = Target.Texture(texture);
  Add(TPreparedDraw::TTextured{texture, had});
  return had;
}

void TPreparingTarget::BeginComponent(const TCustomMesh& component, int first) {
  Add(TPreparedDraw::TComponent{&component, first});
  Target.BeginComponent(component, first);
}

void TPreparingTarget::UseMaterial(const TMaterial& material) {
  Add(TPreparedDraw::TUsedMaterial{&material});
  Target.UseMaterial(material);
}
