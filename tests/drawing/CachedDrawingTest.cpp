// The prepared draw Scene::Draw replays gives the pixels of the traversal's own draw: every
// real file, everything it shows, from several views, at more than one frame, shaded
// smooth or flat.
#define GL_GLEXT_PROTOTYPES  // glProvokingVertex
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "anim8or/Ani8File.h"
#include "anim8or/DrawCache.h"
#include "anim8or/Drawing.h"
#include "anim8or/Posing.h"
#include "api/SceneState.h"
#include "morvel/Scene.h"
#include "tests/drawing/RecordingTarget.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestFiles.h"

namespace {
constexpr int kSize = 96;

// What the caller may have set that changes how polygons are shaded. (Outlined polygons are
// not compared: llvmpipe draws the same outlines differently from one draw to the next.)
struct TCallerState {
  const char* Name;
  GLenum ShadeModel;
  GLenum ProvokingVertex;
};
constexpr TCallerState kCallerStates[] = {
    {"smooth", GL_SMOOTH, GL_LAST_VERTEX_CONVENTION},
    {"flat, first vertex provoking", GL_FLAT, GL_FIRST_VERTEX_CONVENTION},
    {"flat, last vertex provoking", GL_FLAT, GL_LAST_VERTEX_CONVENTION},
};

// Looks at bounds from the direction turned by yaw about y and pitch about x (degrees),
// the box filling about half the view, lit from the eye.
void SetUpView(const morvel::Bounds& bounds, float yaw, float pitch) {
  glViewport(0, 0, kSize, kSize);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const morvel::Vec3 c = bounds.Center();
  const float size = std::max(bounds.Size(), 1e-3f);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.05, 0.05, -0.05, 0.05, 0.1, 4.0 * size / 0.1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const float light[4] = {0, 0.6f, 1, 0};
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glTranslatef(0, 0, -1.2f * size);
  glRotatef(pitch, 1, 0, 0);
  glRotatef(yaw, 0, 1, 0);
  glTranslatef(-c.X, -c.Y, -c.Z);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

struct TView {
  float Yaw, Pitch;
};
constexpr TView kViews[] = {{0, 0}, {130, 25}, {250, -40}};

// The pixels of what scene shows from view: drawn by the traversal, or by Scene::Draw.
std::vector<uint8_t> Picture(const THeadlessGL& gl, const morvel::Scene& scene, const TView& view, bool cached) {
  SetUpView(scene.GetBounds(), view.Yaw, view.Pitch);
  if (cached)
    scene.Draw();
  else
    DrawShown(*scene.Internal().File, scene.Internal().Shown);
  return gl.ReadPixels();
}

// Every view of what scene shows now, drawn both ways, pixel for pixel, under each caller
// state; the first cached draw prepares and the rest replay. Tells whether any picture
// showed something.
bool ExpectSamePictures(const THeadlessGL& gl, const morvel::Scene& scene, const std::string& what) {
  bool drawn = false;
  for (const TCallerState& state : kCallerStates) {
    glShadeModel(state.ShadeModel);
    glProvokingVertex(state.ProvokingVertex);
    for (const TView& view : kViews) {
      const std::vector<uint8_t> immediate = Picture(gl, scene, view, false);
      const std::vector<uint8_t> cached = Picture(gl, scene, view, true);
      EXPECT_TRUE(immediate == cached) << what << ", " << state.Name << ", from " << view.Yaw << "," << view.Pitch;
      EXPECT_TRUE(scene.Internal().Cache.Prepared()) << what;
      for (size_t i = 0; i < immediate.size(); i += 4)
        drawn = drawn || immediate[i] || immediate[i + 1] || immediate[i + 2];
    }
  }
  glShadeModel(GL_SMOOTH);
  glProvokingVertex(GL_LAST_VERTEX_CONVENTION);
  return drawn;
}

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  const std::string dir = CorpusDir();
  if (dir.empty()) return files;
  for (const std::string& folder : {dir, dir + "/models"}) {
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".an8") files.push_back(entry.path().string());
  }
  return files;
}
}  // namespace

TEST(CachedDrawing, EveryShowableOfEveryFileDrawsTheSamePixelsAsTheTraversal) {
  const std::vector<std::string> files = CorpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus";
  THeadlessGL gl(kSize, kSize);
  REQUIRE_GL(gl);
  int drawn = 0;
  for (const std::string& path : files) {
    morvel::LoadResult loaded = morvel::Load(path);
    if (!loaded) continue;
    morvel::Scene& scene = *loaded.Scene;
    for (const morvel::Shown& shown : scene.Showable()) {
      if (!scene.Show(shown)) continue;
      const std::string what = std::filesystem::path(path).filename().string() + " " + shown.Name;
      drawn += ExpectSamePictures(gl, scene, what);
      // Posing another frame keeps the prepared draw, which reads the posed arrays.
      if (scene.FrameCount() > 1 && scene.SetFrame(scene.FrameCount() / 2)) {
        drawn += ExpectSamePictures(gl, scene, what + " posed");
        scene.SetFrame(0);
      }
    }
  }
  EXPECT_GT(drawn, 40);
}

// Recorded through the seam: the first draw prepares while drawing, the second replays the
// same primitives in runs, and new skin arrays or another thing shown are drawn as they are.
TEST(CachedDrawing, ReplaysWhatTheTraversalSendsAndFollowsNewSkinArraysAndWhatIsShown) {
  const std::string dir = CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus";
  TAni8File file(dir + "/Cat.an8");
  SelectSequence(file, 0);
  SetFrame(file, 0);
  ASSERT_FALSE(file.Vertices.empty());
  const TShown shown = DefaultShown(file);
  ASSERT_EQ(shown.Kind, TShownKind::Sequence);
  TRecordingTarget direct, first, second;
  DrawShown(file, shown, direct);
  TDrawCache cache;
  cache.Draw(file, shown, first, nullptr);
  ASSERT_TRUE(cache.Prepared());
  cache.Draw(file, shown, second, nullptr);
  for (const TRecordingTarget* t : {&first, &second}) {
    EXPECT_EQ(t->Faults, std::vector<std::string>{});
    EXPECT_EQ(ElementsOf(*t, TPrimitiveMode::Polygon), ElementsOf(direct, TPrimitiveMode::Polygon));
    EXPECT_EQ(t->Materials.size(), direct.Materials.size());
    EXPECT_EQ(t->Calls, direct.Calls);
  }

  // Selecting the sequence again makes new skin arrays: the old ones' places are gone.
  SelectSequence(file, 0);
  SetFrame(file, 1);
  TRecordingTarget third;
  cache.Draw(file, shown, third, nullptr);
  EXPECT_EQ(ElementsOf(third, TPrimitiveMode::Polygon), ElementsOf(direct, TPrimitiveMode::Polygon));
  // Another thing shown is another draw.
  if (file.Figures.Count() > 0) {
    TRecordingTarget rest, restCached;
    DrawShown(file, {TShownKind::Figure, 0}, rest);
    cache.Draw(file, {TShownKind::Figure, 0}, restCached, nullptr);
    EXPECT_EQ(ElementsOf(restCached, TPrimitiveMode::Polygon), ElementsOf(rest, TPrimitiveMode::Polygon));
    EXPECT_EQ(restCached.Loads.size(), rest.Loads.size());
  }
}
