// The draw target of the current OpenGL context: fixed-function OpenGL 1.1 calls only.
#pragma once
#include "anim8or/DrawTarget.h"

class TGLDrawTarget final : public TDrawTarget {
 public:
  // Switches to the modelview matrix if the caller had another matrix mode, and has
  // OpenGL renormalise normals: a named object's scale lengthens them. EndDraw puts the
  // caller's setting back.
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

 private:
  int CallerMatrixMode = 0;
  bool CallerNormalize = false;
};
