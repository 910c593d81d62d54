// Choosing what is shown: every object, figure, sequence and scene chunk, by index or name.
#include <gtest/gtest.h>

#include <cmath>

#include "anim8or/DrawTarget.h"
#include "api/SceneState.h"
#include "tests/api/ApiTexts.h"

namespace {
using morvel::ShownKind;

// A box skinned to a root bone of length 5, and three sequences: one turning the bone 90 degrees
// about z over 10 frames, one with no tracks, and one naming a figure that does not exist. The
// text still loads, and the orphan fails only when it is shown.
const std::string kTwoSequences = BoxObject("box", 2, 4, 6) + R"(
figure { "f" bone { "root" length { 5 } influence { 0 100 200 1 100 200 }
  namedobject { "box" weightedby { "root" } } } }
sequence { "turn" figure { "f" } frames { 10 } jointangle { "root" "Z" track { floatkey { 0 0 } floatkey { 10 90 } } } }
sequence { "still" figure { "f" } frames { 4 } }
sequence { "orphan" figure { "nobody" } }
)";

// A scene chunk with the box turned a quarter about y, doubled and moved, the figure moved
// back, and an element that names nothing.
void AddStage(TAni8File& file) {
  // The stage is built in memory on the already loaded file, not parsed, so only Show and
  // GetBounds ever see it.
  auto scene = std::make_unique<TScene>();
  scene->Name = "stage";
  auto box = std::make_unique<TSceneElement>();
  box->Object = file.Objects[0];
  box->Location = {100, 0, 0};
  box->Orientation = {0, static_cast<float>(std::sqrt(0.5)), 0, static_cast<float>(std::sqrt(0.5))};
  box->Scale = 2;
  scene->Elements.Add(std::move(box));
  auto figure = std::make_unique<TSceneElement>();
  figure->Kind = TSceneElement::TKind::Figure;
  figure->Figure = file.Figures[0];
  figure->Location = {0, 0, -50};
  scene->Elements.Add(std::move(figure));
  // A default element, naming nothing, must add nothing to the bounds below.
  scene->Elements.Add(std::make_unique<TSceneElement>());
  file.Scenes.Add(std::move(scene));
}
}  // namespace

TEST(Showing, EverythingShowableInOrder) {
  const auto result = LoadText(kTwoSequences);
  ASSERT_TRUE(result) << result.Error.Message;
  morvel::Scene& scene = *result.Scene;
  AddStage(*scene.Internal().File);
  // Showable lists objects, then figures, then sequences, then scenes, each in file order, and
  // includes the orphan sequence.
  const std::vector<morvel::Shown> expected = {
      {ShownKind::Object, 0, "box"},        {ShownKind::Figure, 0, "f"},        {ShownKind::Sequence, 0, "turn"},
      {ShownKind::Sequence, 1, "still"},    {ShownKind::Sequence, 2, "orphan"}, {ShownKind::Scene, 0, "stage"}};
  const std::vector<morvel::Shown> all = scene.Showable();
  ASSERT_EQ(all.size(), expected.size());
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i], expected[i]) << i;
    EXPECT_EQ(all[i].Name, expected[i].Name) << i;
  }
  // After a load the first sequence is the one shown.
  EXPECT_EQ(scene.GetShown(), expected[2]);
}

TEST(Showing, SceneElementsArePlacedTurnedAndScaled) {
  const auto result = LoadText(kTwoSequences);
  ASSERT_TRUE(result);
  morvel::Scene& scene = *result.Scene;
  AddStage(*scene.Internal().File);
  ASSERT_TRUE(scene.Show("stage"));
  // The box (4 8 12 after scaling, x and z swapped by the turn) spans 94..106 in x; the
  // figure's box sits at the root's base, moved to z -50.
  const morvel::Bounds box = scene.GetBounds();
  // The minimum x, -1, comes from the figure's box at x 0, and the maximum from the stage box.
  EXPECT_NEAR(box.Min.X, -1, 1e-4);
  EXPECT_NEAR(box.Max.X, 106, 1e-4);
  // The y range comes from the doubled stage box, half of 8. The figure's box reaches only 2.
  EXPECT_NEAR(box.Min.Y, -4, 1e-4);
  EXPECT_NEAR(box.Max.Y, 4, 1e-4);
  // The figure's box spans -3..3 in z and is moved by -50, giving -53. The turned stage box
  // reaches 2.
  EXPECT_NEAR(box.Min.Z, -53, 1e-4);
  EXPECT_NEAR(box.Max.Z, 2, 1e-4);
}

// A Show that fails leaves the shown sequence, its frame and its posed bounds as they were.
TEST(Showing, AFailedShowChangesNothing) {
  const auto result = LoadText(kTwoSequences);
  ASSERT_TRUE(result);
  morvel::Scene& scene = *result.Scene;
  ASSERT_TRUE(scene.SetFrame(10));
  const morvel::Bounds posed = scene.GetBounds();
  morvel::Error why;
  // Index 2 is the orphan sequence, and the error names the figure it asks for.
  EXPECT_FALSE(scene.Show({ShownKind::Sequence, 2, ""}, &why));
  EXPECT_EQ(why.Kind, morvel::ErrorKind::Unresolved);
  EXPECT_EQ(why.Name, "nobody");
  // The file has only one figure, so index 1 is out of range and Invalid.
  EXPECT_FALSE(scene.Show({ShownKind::Figure, 1, ""}, &why));
  EXPECT_EQ(why.Kind, morvel::ErrorKind::Invalid);
  // An unknown name is reported as the name that was asked for.
  EXPECT_FALSE(scene.Show("nothing", &why));
  EXPECT_EQ(why.Name, "nothing");
  EXPECT_EQ(scene.GetShown().Name, "turn");
  EXPECT_EQ(scene.Frame(), 10);
  const morvel::Bounds after = scene.GetBounds();
  // These are compared exactly, so the posed vertices must come back unchanged after the failed
  // shows.
  EXPECT_EQ(after.Min.X, posed.Min.X);
  EXPECT_EQ(after.Max.Y, posed.Max.Y);
}

// Both sequences use figure f, whose skin arrays and weights the load has already charged. Showing
// them 100 more times, with the box in between, must leave both counts where the load left them.
TEST(Showing, SwitchingSequencesCostsOnlyTheOneShown) {
  const auto result = LoadText(kTwoSequences);
  ASSERT_TRUE(result);
  morvel::Scene& scene = *result.Scene;
  const TAni8File& file = *scene.Internal().File;
  const int64_t entries = file.Budget.Used(), weighings = file.Weighings.Used();
  for (int i = 0; i < 100; ++i) {
    ASSERT_TRUE(scene.Show(i % 2 ? "turn" : "still"));
    ASSERT_TRUE(scene.Show("box"));
  }
  EXPECT_EQ(file.Budget.Used(), entries);
  EXPECT_EQ(file.Weighings.Used(), weighings);
  EXPECT_EQ(scene.GetShown().Name, "box");
}

// With no sequence, the figure is shown at rest after loading. The object alone draws at its own
// origin, with y from -2, and showing the figure again gives back the rest bounds.
TEST(Showing, AFigureAtRestDrawsAsTheDefaultDrawsIt) {
  const auto result = LoadText(BoxObject("box", 2, 4, 6) +
                               "figure { \"f\" bone { \"root\" length { 5 } namedobject { \"box\" } } }");
  ASSERT_TRUE(result);
  morvel::Scene& scene = *result.Scene;
  const morvel::Bounds rest = scene.GetBounds();
  ASSERT_TRUE(scene.Show("box"));
  EXPECT_EQ(scene.GetBounds().Min.Y, -2);
  ASSERT_TRUE(scene.Show("f"));
  EXPECT_EQ(scene.GetBounds().Min.Y, rest.Min.Y);
}
