#include "GLContexts/FramedDrawing.h"

#include <GL/gl.h>

#include "GLContexts/DrawnPoints.h"
#include "morvel/Scene.h"

namespace {
// In eye space, so the light stays with the viewer as the model turns: from above and in
// front, so that in the fitted view the top, the front and the right side of a box get
// three different shades and the shape reads from the first picture.
constexpr float LightDirection[4] = {0, 0.6f, 1, 0};
constexpr float LightColour[4] = {1, 1, 1, 1};
}  // namespace

void FitFramed(TFraming& framing, const morvel::Scene* scene, double aspect) {
  framing.Fit(scene ? scene->GetBounds() : morvel::Bounds{}, aspect);
  if (scene) framing.FitDrawn(DrawnPoints(*scene, framing.MeasuringView()), aspect);
}

void DrawFramed(TGLContext& context, const TFraming& framing, const TMatrix4& turn, const morvel::Scene* scene) {
  glClearColor(ViewBackground[0], ViewBackground[1], ViewBackground[2], ViewBackground[3]);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (context.Height <= 0) return;
  context.NearPlane = framing.NearPlane();
  context.FarPlane = framing.FarPlane();
  context.FieldOfView = TFraming::FieldOfView;
  context.SetupProjection();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glLightfv(GL_LIGHT0, GL_POSITION, LightDirection);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, LightColour);
  glLoadMatrixf(framing.ModelView(turn).m);
  if (scene) scene->Draw();
}
