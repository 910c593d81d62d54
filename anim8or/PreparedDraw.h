// A draw recorded once and replayed: what the traversal sent through the draw target, with
// the elements of primitives of one mode that follow one another gathered into runs, so
// that a replay hands each run to the target in one call instead of one call per element.
#pragma once
#include <array>
#include <cstddef>
#include <variant>
#include <vector>

#include "anim8or/DrawTarget.h"

class TPreparedDraw {
 public:
  // Draws into target what was recorded, under the modelview matrix target reports as the
  // caller's now (the recorded matrices are relative to the caller's). Tells false when a
  // texture is had now that was not when recording, or the other way round: the colours
  // recorded with it no longer fit, and the draw is to be prepared again.
  bool Replay(TDrawTarget& target) const;
  void Clear();

  struct TArraySwitch {
    TClientArray Array;
    bool On;
  };
  struct TArrays {
    const TVector3* Vertices;
    const TVector3* Normals;
    int Count;
  };
  struct TTexCoords {
    const TVector2* Coords;
    int Count;
  };
  struct TLocalMatrix {
    TMatrix4 Local;  // relative to the caller's modelview matrix
  };
  struct TLighting {
    bool Light0;  // else lighting itself
  };
  struct TColour {
    TMaterialParameter Parameter;
    std::array<float, 4> Rgba;
  };
  struct TTextured {
    TTexture* Texture;
    bool Had;  // what the target told when recording
  };
  struct TComponent {
    const TCustomMesh* Component;
    int First;
  };
  struct TUsedMaterial {
    const TMaterial* Material;
  };
  struct TRun {
    std::size_t Index;  // into Runs
  };
  using TStep = std::variant<TArraySwitch, TArrays, TTexCoords, TLocalMatrix, TLighting, TColour, TTextured,
                             TComponent, TUsedMaterial, TRun>;

  std::vector<TStep> Steps;
  std::vector<TElementRun> Runs;
};

// A target that passes everything on to another target, drawing as that target would
// alone, and records it into a prepared draw. The traversal gets the identity as the
// caller's matrix, so that the matrices it loads are relative to the caller's; the target
// behind gets them multiplied by the caller's, as the traversal would have.
class TPreparingTarget final : public TDrawTarget {
 public:
  // prepared is cleared now and complete once EndDraw has returned.
  TPreparingTarget(TDrawTarget& target, TPreparedDraw& prepared);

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
  void SetTexCoords(const TVector2* coords, int count) override;
  bool Texture(TTexture* texture) override;
  void BeginComponent(const TCustomMesh& component, int first) override;
  void UseMaterial(const TMaterial& material) override;

 private:
  // Records a step that is not an element; the next Begin opens a new run.
  void Add(TPreparedDraw::TStep step);

  TDrawTarget& Target;
  TPreparedDraw& Prepared;
  TMatrix4 Caller = IdentityMatrix();
  bool RunOpen = false;  // the last step is a run that the next Begin of its mode extends
  std::size_t Begun = 0;  // elements of the open run when its last Begin came
};
