// The seam between the draw traversal and OpenGL: the few operations the traversal needs,
// so that a test can record them instead of drawing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "GLTypes/MatrixStack.h"
#include "GLTypes/VectorTypes.h"

class TTexture;
class TCustomMesh;
class TMaterial;

enum class TClientArray { Vertex, Normal };
enum class TPrimitiveMode { Quads, QuadStrip, Polygon, Triangles };
// Material colours, always set for front and back faces together.
enum class TMaterialParameter { Ambient, Diffuse, Specular, Emission };

// Primitives of one mode as elements of the arrays set last: primitive i is Counts[i]
// elements from Starts[i], which points into Elements.
struct TElementRun {
  TPrimitiveMode Mode = TPrimitiveMode::Polygon;
  std::vector<int32_t> Elements;
  std::vector<int32_t> Counts;
  std::vector<const void*> Starts;
  // Quads or triangles, each primitive whole: all Elements as one primitive draw the same.
  bool Joined = false;
  // Polygons only: each polygon e of three or more elements as the triangles
  // (e[i-1], e[i], e[0]) for i from 2, the fan OpenGL implementations cut a filled polygon
  // into when the last vertex is the provoking one (Mesa's do): e[0] stays every triangle's
  // provoking vertex.
  std::vector<int32_t> Fan;
};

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
  // Draws the run as Begin, Element for each of its elements and End per primitive do.
  virtual void DrawRun(const TElementRun& run) {
    for (std::size_t p = 0; p < run.Counts.size(); ++p) {
      Begin(run.Mode);
      const auto* start = static_cast<const int32_t*>(run.Starts[p]);
      for (int32_t i = 0; i < run.Counts[p]; ++i) Element(start[i]);
      End();
    }
  }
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
  // The caller's modelview matrix; Stack places components relative to it, starting from
  // the identity, so that a draw can be replayed under another caller's matrix.
  TMatrix4 Caller = IdentityMatrix();
  TMatrixStack Stack;
  TDrawTarget* Target = nullptr;
  int ArrayCount = 0;  // elements in the arrays set last
  bool TexCoordArray = false;  // whether they come with texture coordinates
  bool TexCoords = false;  // whether the current component's elements have them
  // The current component's own elements within those arrays: [RangeBegin, RangeEnd).
  int RangeBegin = 0;
  int RangeEnd = 0;
};
