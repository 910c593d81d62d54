// morvel's C++ API: load an .an8 file, learn what it holds, choose what is shown, pose a
// frame, measure it and draw it.
//
//   morvel::LoadResult result = morvel::Load("robot.an8");
//   if (!result) { std::cerr << result.Error.Message << "\n"; return 1; }
//   morvel::Scene& scene = *result.Scene;
//   scene.SetFrame(10);
//   morvel::Bounds box = scene.GetBounds();
//
// Failures come back as values: Load never throws, and the other calls throw nothing but
// std::bad_alloc when memory runs out. A Scene owns everything it loaded;
// value types returned by it are copies the caller owns. A Scene may be used from one
// thread at a time; different Scenes are independent, so loads on several threads never
// meet. Loading needs no OpenGL context; Draw needs one current on the calling thread.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "morvel/Contents.h"
#include "morvel/Types.h"

namespace morvel {

class Scene;

// The outcome of a load: a scene, or the reason there is none.
struct LoadResult {
  std::unique_ptr<morvel::Scene> Scene;
  morvel::Error Error;
  explicit operator bool() const { return Scene != nullptr; }
};

// Reads and prepares the file at path (a byte path), posing the first sequence at frame 0.
// Never throws. The scene is the same whatever other loads run on other threads.
LoadResult Load(const std::string& path);

// What a scene can show: each object, each figure at rest, each sequence (its figure
// posed), each scene chunk. Index counts within its kind.
enum class ShownKind { Object, Figure, Sequence, Scene };
struct Shown {
  ShownKind Kind = ShownKind::Object;
  int Index = 0;
  std::string Name;
};
bool operator==(const Shown& a, const Shown& b);
// "object", "figure", "sequence" or "scene".
std::string_view KindName(ShownKind kind);

class Scene {
 public:
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The path the scene was loaded from, as given.
  const std::string& Path() const;
  // What the file holds.
  Contents GetContents() const;

  // Everything that can be shown, in this order: objects, figures, sequences, scenes.
  std::vector<Shown> Showable() const;
  // What Draw draws now. After a load: the first sequence if there is one and its figure
  // has vertices, else the first figure, else the first object (as an8Render draws), else
  // nothing (an object index of -1).
  Shown GetShown() const;
  // Shows what (matched by kind and index); false, with nothing changed, if there is no
  // such thing or posing it fails (reason in *why when given). Showing resets the frame to 0.
  bool Show(const Shown& what, Error* why = nullptr);
  // Shows the first showable thing of that name, in Showable's order.
  bool Show(std::string_view name, Error* why = nullptr);

  // Frames of what is shown: the sequence's frame count (at least 1), 1 for anything else.
  int FrameCount() const;
  // Frames per second of the file (24 when it does not say).
  float FrameRate() const;
  int Frame() const;
  // Poses the shown sequence at frame (any integer, sampled as the loader samples frame 0:
  // held before the first key and after the last, linear between). Nothing to do but
  // remember the frame when no sequence is shown. False with the reason when posing fails.
  bool SetFrame(int frame, Error* why = nullptr);

  // The axis-aligned bounds of what is shown at the current frame, in the space Draw
  // draws in (before the caller's modelview matrix): exactly the vertices Draw sends, less
  // any without finite coordinates. Empty when nothing is drawn.
  Bounds GetBounds() const;

  // Draws what is shown into the current OpenGL context, exactly as an8Render does.
  void Draw() const;

  // The implementation's own state (api/SceneState.h).
  struct State;
  explicit Scene(std::unique_ptr<State> state);
  State& Internal() const { return *S; }

 private:
  std::unique_ptr<State> S;
};

}  // namespace morvel
