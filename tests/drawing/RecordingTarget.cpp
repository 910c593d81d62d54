/*
 * Records what a traversal sends through TDrawTarget instead of drawing it. Every call except
 * Element passes through Note into Calls. Begin opens a TRecordedPrimitive that captures the
 * current Modelview and the vertex array last given to SetArrays, and each Element appends its
 * index to the newest primitive. Faults collects breaches of the call order: a noted call other
 * than "end" between Begin and End, an element outside Begin/End or outside [0, Count), and End
 * without Begin.
 */
#include "tests/drawing/RecordingTarget.h"

namespace {
// Every value other than Vertex is named "normal".
const char* NameOf(TClientArray array) { return array == TClientArray::Vertex ? "vertex" : "normal"; }

const char* NameOf(TMaterialParameter parameter) {
  switch (parameter) {
    case TMaterialParameter::Ambient: return "ambient";
    case TMaterialParameter::Diffuse: return "diffuse";
    case TMaterialParameter::Specular: return "specular";
    // Emission falls through to the return after the switch, so every path returns a name, even a
    // value outside the enum.
    case TMaterialParameter::Emission: break;
  }
  return "emission";
}

const char* NameOf(TPrimitiveMode mode) {
  switch (mode) {
    case TPrimitiveMode::Quads: return "quads";
    case TPrimitiveMode::QuadStrip: return "strip";
    case TPrimitiveMode::Triangles: return "triangles";
    case TPrimitiveMode::Polygon: break;
  }
  return "polygon";
}
}  // namespace

TRecordingTarget::TRecordingTarget(const TMatrix4& callerModelview)
    : Modelview(callerModelview), Caller(callerModelview) {}

void TRecordingTarget::Note(const std::string& call) {
  // Begin sets Inside only after its own Note, so its "begin" is not a fault, but a second Begin
  // before End is.
  if (Inside && call != "end") Faults.push_back(call + " inside begin/end");
  Calls.push_back(call);
}

TMatrix4 TRecordingTarget::BeginDraw() {
  Note("begin-draw");
  // Returns the matrix fixed at construction, not the current Modelview, which LoadMatrix may have
  // changed.
  return Caller;
}

void TRecordingTarget::EndDraw(const TMatrix4& callerModelview) {
  Note("end-draw");
  // Modelview takes whatever the traversal hands back, so a test can compare it with the caller's
  // matrix.
  Modelview = callerModelview;
}

void TRecordingTarget::EnableArray(TClientArray array) { Note(std::string("enable ") + NameOf(array)); }

void TRecordingTarget::DisableArray(TClientArray array) { Note(std::string("disable ") + NameOf(array)); }

// Normals are ignored; Count bounds every later Element until the next SetArrays.
void TRecordingTarget::SetArrays(const TVector3* vertices, const TVector3*, int count) {
  Note("arrays");
  Array = vertices;
  Count = count;
}

void TRecordingTarget::LoadMatrix(const TMatrix4& m) {
  Note("load");
  Loads.push_back(m);
  Modelview = m;
}

void TRecordingTarget::Begin(TPrimitiveMode mode) {
  Note(std::string("begin ") + NameOf(mode));
  Inside = true;
  // The primitive keeps the Modelview and vertex array in force at Begin.
  Primitives.push_back({mode, {}, Modelview, Array});
}

void TRecordingTarget::Element(int index) {
  if (!Inside) Faults.push_back("element outside begin/end");
  // Until SetArrays is called Count is 0, so every index is reported.
  if (index < 0 || index >= Count) Faults.push_back("element " + std::to_string(index) + " outside the arrays");
  // An Element before any Begin is reported above and then dropped, since there is no primitive to
  // hold it.
  if (!Primitives.empty()) Primitives.back().Elements.push_back(index);
}

void TRecordingTarget::End() {
  if (!Inside) Faults.push_back("end without begin");
  Inside = false;
  Note("end");
}

void TRecordingTarget::EnableLighting() { Note("lighting on"); }

void TRecordingTarget::EnableLight0() { Note("light0 on"); }

void TRecordingTarget::Material(TMaterialParameter parameter, const float rgba[4]) {
  Note(std::string("material ") + NameOf(parameter));
  // Copies exactly four floats from rgba.
  Materials.push_back({parameter, {rgba[0], rgba[1], rgba[2], rgba[3]}});
}

std::vector<std::vector<int>> ElementsOf(const TRecordingTarget& target, TPrimitiveMode mode) {
  std::vector<std::vector<int>> result;
  for (const auto& p : target.Primitives)
    if (p.Mode == mode) result.push_back(p.Elements);
  return result;
}
