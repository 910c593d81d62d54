#include "GLContexts/DrawnPoints.h"

#include <GL/gl.h>

#include <algorithm>

#include "morvel/Scene.h"

namespace {
// Feedback values: starts small, grows fourfold while the buffer overflows, up to 16 Mi
// values (64 MiB, a few million drawn corners).
constexpr size_t FirstBuffer = size_t{1} << 16;
constexpr size_t LastBuffer = size_t{1} << 24;
// A large viewport keeps the window coordinates of feedback precise.
constexpr GLint WantedSide = 4096;

// The vertices of the feedback records in values[0, count): window coordinates of a
// side x side viewport back to -1..1.
std::vector<TVector3> Vertices(const std::vector<GLfloat>& values, size_t count, GLint side) {
  std::vector<TVector3> points;
  const float half = static_cast<float>(side) / 2;
  size_t i = 0;
  auto take = [&](size_t vertices) {
    for (size_t v = 0; v < vertices && i + 3 <= count; ++v, i += 3)
      points.push_back({values[i] / half - 1, values[i + 1] / half - 1, values[i + 2] * 2 - 1});
  };
  while (i < count) {
    const auto token = static_cast<GLint>(values[i++]);
    switch (token) {
      case GL_POLYGON_TOKEN:
        if (i < count) take(static_cast<size_t>(std::max(0.0f, values[i++])));
        break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN: take(2); break;
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN: take(1); break;
      default: ++i; break;  // a pass-through value, or anything else: one value
    }
  }
  return points;
}
}  // namespace

std::vector<TVector3> DrawnPoints(const morvel::Scene& scene, const TMatrix4& view) {
  GLint maxSides[2] = {WantedSide, WantedSide};
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxSides);
  const GLint side = std::min({WantedSide, maxSides[0], maxSides[1]});
  glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
  glDisable(GL_CULL_FACE);
  glViewport(0, 0, side, side);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadMatrixf(view.m);

  std::vector<TVector3> points;
  std::vector<GLfloat> values;
  for (size_t size = FirstBuffer; size <= LastBuffer; size *= 4) {
    values.assign(size, 0);
    glFeedbackBuffer(static_cast<GLsizei>(size), GL_3D, values.data());
    glRenderMode(GL_FEEDBACK);
    scene.Draw();
    const GLint written = glRenderMode(GL_RENDER);
    if (written >= 0) {
      points = Vertices(values, static_cast<size_t>(written), side);
      break;
    }
  }

  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();
  return points;
}
