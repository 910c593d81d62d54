// The vertex budget bounds what a small file can make a figure allocate.
#include <gtest/gtest.h>

#include "anim8or/VertexBudget.h"
#include "tests/scene/FigureTexts.h"

namespace {
// A sphere of 1024 x 1024 = 2^20 vertices: four copies fill the budget exactly.
const std::string kBigObject = "object { \"big\" sphere { diameter { 1 } longlat { 1024 1023 } } }\n";
static_assert(kMaxSceneVertices == 4 * (1 << 20));

// A root bone showing "big" copies times, each weighed by the root links times.
std::string Figure(int copies, int links) {
  std::string named = "namedobject { \"big\"";
  for (int i = 0; i < links; ++i) named += " weightedby { \"root\" }";
  named += " }\n";
  std::string text = kBigObject + "figure { \"f\" bone { \"root\" influence { 0 10 20 1 10 20 }\n";
  for (int i = 0; i < copies; ++i) text += named;
  return text + "} }\n";
}
}  // namespace

TEST(FigureVertexLimit, RepeatedNamedObjectsCountAgainstTheLimit) {
  EXPECT_TRUE(Loads(Figure(4, 0)));
  EXPECT_FALSE(Loads(Figure(5, 0)));
  // Far more copies than 32 bits could count fail the same way.
  EXPECT_FALSE(Loads(Figure(5000, 0)));
}

TEST(FigureVertexLimit, SkinArraysAndInfluencesDrawOnTheBudget) {
  // The object (2^20), the skin arrays (2^20) and two links of 2^20 influences each fill
  // the budget; a third link no longer fits.
  EXPECT_TRUE(Loads(Figure(1, 2) + SequenceText("")));
  EXPECT_FALSE(Loads(Figure(1, 3) + SequenceText("")));
  // The object and the skin arrays of three copies fill it; four copies load only
  // without a sequence, which sizes no arrays.
  EXPECT_TRUE(Loads(Figure(3, 0) + SequenceText("")));
  EXPECT_FALSE(Loads(Figure(4, 0) + SequenceText("")));
}

TEST(FigureVertexLimit, WeighingsAreBoundedEvenWhenNothingIsInfluenced) {
  // Capsules of radius 0 weigh every vertex and enter nothing: only the bound on the
  // weighings (2^25, 32 links over 2^20 vertices) stops a file of many links.
  auto figure = [](int links) {
    std::string named = "namedobject { \"big\"";
    for (int i = 0; i < links; ++i) named += " weightedby { \"root\" }";
    return kBigObject + "figure { \"f\" bone { \"root\" " + named + " } } }\n" + SequenceText("");
  };
  static_assert(kMaxWeighings == 32 * (1 << 20));
  EXPECT_TRUE(Loads(figure(1)));
  EXPECT_FALSE(Loads(figure(33)));
  EXPECT_FALSE(Loads(figure(100000)));
}

TEST(FigureVertexLimit, NamedObjectsCannotMultiplyFacesOrEmptyComponents) {
  // Components without vertices, and faces, cost work in every draw and deformation of a
  // named object, though they take no vertex entries.
  auto figure = [](const std::string& object, int copies) {
    std::string text = object + "figure { \"f\" bone { \"root\" ";
    for (int i = 0; i < copies; ++i) text += "namedobject { \"o\" } ";
    return text + "} }\n" + SequenceText("");
  };
  std::string empties = "object { \"o\" ";
  for (int i = 0; i < 20000; ++i) empties += "mesh { } ";
  empties += "}\n";
  EXPECT_TRUE(Loads(figure(empties, 10)));
  EXPECT_FALSE(Loads(figure(empties, 20000)));
  std::string faces = "object { \"o\" mesh { points { (0 0 0) (1 0 0) (0 1 0) } faces { ";
  for (int i = 0; i < 20000; ++i) faces += "3 0 0 -1 ((0)(1)(2)) ";
  faces += "} } }\n";
  EXPECT_TRUE(Loads(figure(faces, 10)));
  EXPECT_FALSE(Loads(figure(faces, 20000)));
}
