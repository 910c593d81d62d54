// The seam between the draw traversal and OpenGL: the few operations the traversal needs,
// so that a test can record them instead of drawing.
#pragma once
#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorTypes.h"

class TTexture;
class TCustomMesh;
class TMaterial;

enum class TClientArray { Vertex, Normal };
enum class TPrimitiveMode { Quads, QuadStrip, Polygon, Triangles };
// Material colours, always set for front and back faces together.
enum class TMaterialParameter { Ambient, Diffuse, Specular, Emission };

class TDrawTarget {
 public:
  virtual ~TDrawTarget() = default;

  // Makes the modelview matrix the one the draw acts on and returns the caller's
  // modelview matrix, read once.
  virtual TMatrix4 BeginDraw() = 0;
  // Puts back the caller's modelview matrix and whatever matrix mode the caller had.
  virtual void EndDraw(const TMatrix4& callerModelview) = 0;
  virtual void EnableArray(TClientArray array) = 0;
  virtual void DisableArray(TClientArray array) = 0;
  // Points both client arrays at consecutive TVector3 values; count is how many there are.
  virtual void SetArrays(const TVector3* vertices, const TVector3* normals, int count) = 0;
  // Replaces the modelview matrix.
  virtual void LoadMatrix(const TMatrix4& m) = 0;
  virtual void Begin(TPrimitiveMode mode) = 0;
  // Sends array element index; only called between Begin and End, with an index below
  // the count of the arrays set last.
  virtual void Element(int index) = 0;
  virtual void End() = 0;
  virtual void EnableLighting() = 0;
  virtual void EnableLight0() = 0;
  virtual void Material(TMaterialParameter parameter, const float rgba[4]) = 0;

  // Texturing; a target that does not texture keeps these as they are.
  // Points the texture coordinate array at count values (one per element of the arrays
  // set last), or switches it off (nullptr).
  virtual void SetTexCoords(const TVector2*, int) {}
  // Textures what follows with texture's image; nullptr, or an image that cannot be read,
  // stops texturing. Tells whether what follows is textured.
  virtual bool Texture(TTexture*) { return false; }

  // What the drawing means, for targets that collect geometry rather than draw it; OpenGL
  // has no use for either. The component whose elements follow: its own vertex i is
  // element first + i of the arrays set last.
  virtual void BeginComponent(const TCustomMesh& /*component*/, int /*first*/) {}
  // The material whose colours follow (lighting goes on before it).
  virtual void UseMaterial(const TMaterial& /*material*/) {}
};

// What one draw carries through the traversal: the placement of the component being
// drawn, the target, and the array elements the current component may send.
struct TRenderContext {
  TMatrixStack Stack;
  TDrawTarget* Target = nullptr;
  int ArrayCount = 0;  // elements in the arrays set last
  bool TexCoords = false;  // whether they come with texture coordinates
  // The current component's own elements within those arrays: [RangeBegin, RangeEnd).
  int RangeBegin = 0;
  int RangeEnd = 0;
};
