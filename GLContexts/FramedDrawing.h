// The viewer's picture of a scene, shared by the window and `morvel render`: a dark grey
// background, one white light from above and in front of the eye, and what the scene
// shows placed by a TFraming.
#pragma once
#include "GLContexts/Framing.h"
#include "GLContexts/GLContext.h"
#include "GLTypes/VectorTypes.h"

namespace morvel {
class Scene;
}

// RGBA of the background.
inline constexpr float ViewBackground[4] = {0.22f, 0.22f, 0.24f, 1};

// Fits framing to what scene shows (to its bounds when there is no scene): its bounds
// first, then, measured in the current OpenGL context, the vertices it draws.
void FitFramed(TFraming& framing, const morvel::Scene* scene, double aspect);

// Clears context's frame to ViewBackground, sets the projection for its size from
// framing's planes, switches on depth test and back-face culling, places the light and
// draws scene (when there is one) under framing.ModelView(turn). Leaves the modelview
// matrix current and holding that view; draws nothing into a window of no height.
void DrawFramed(TGLContext& context, const TFraming& framing, const TMatrix4& turn, const morvel::Scene* scene);
