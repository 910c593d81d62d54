// A draw target that records what the traversal sends instead of drawing, and notes every
// breach of the target's contract (elements outside Begin/End or outside the arrays, state
// changes inside Begin/End).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "anim8or/DrawTarget.h"

struct TRecordedPrimitive {
  TPrimitiveMode Mode;
  std::vector<int> Elements;
  TMatrix4 Matrix;             // the modelview matrix it was drawn under
  const TVector3* Vertices;    // the vertex array it was drawn from
};

struct TRecordedMaterial {
  TMaterialParameter Parameter;
  std::array<float, 4> Rgba;
};

class TRecordingTarget : public TDrawTarget {
 public:
  // callerModelview is what BeginDraw reports as the caller's matrix.
  explicit TRecordingTarget(const TMatrix4& callerModelview = IdentityMatrix());

  TMatrix4 BeginDraw() override;
  void EndDraw(const TMatrix4& callerModelview) override;
  void EnableArray(TClientArray array) override;
  void DisableArray(TClientArray array) override;
  void SetArrays(const TVector3* vertices, const TVector3* normals, int count) override;
  void LoadMatrix(const TMatrix4& m) override;
  void Begin(TPrimitiveMode mode) override;
  void Element(int index) override;
  void End() override;
  void EnableLighting() override;
  void EnableLight0() override;
  void Material(TMaterialParameter parameter, const float rgba[4]) override;

  // Every call but Element, in order: "begin-draw", "enable vertex", "disable normal",
  // "arrays", "load", "begin quads" / "begin strip" / "begin polygon" / "begin triangles", "end",
  // "lighting on", "light0 on", "material ambient" (diffuse, specular,
  // emission), "end-draw".
  std::vector<std::string> Calls;
  std::vector<TRecordedPrimitive> Primitives;
  std::vector<TRecordedMaterial> Materials;
  std::vector<TMatrix4> Loads;
  std::vector<std::string> Faults;
  TMatrix4 Modelview;  // the target's modelview matrix now

 private:
  void Note(const std::string& call);

  const TMatrix4 Caller;
  const TVector3* Array = nullptr;
  int Count = 0;
  bool Inside = false;
};

// The elements of all recorded primitives of one mode, in order.
std::vector<std::vector<int>> ElementsOf(const TRecordingTarget& target, TPrimitiveMode mode);
