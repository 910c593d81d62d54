// What a figure or sequence cannot do without fails the whole load; what it can, loads.
#include <gtest/gtest.h>

#include "tests/scene/FigureTexts.h"

namespace {
// One load case: the scene text and whether Loads is expected to accept it.
struct TLoadCase {
  const char* Name;
  std::string Text;
  bool Loads;
};

// A figure of bone "root" whose named object shows object "o" (three points) and is
// weighed by the given bone.
std::string Weighed(const std::string& bone) {
  // The bone name is inserted as given, so a case can name a bone that does not exist.
  return PointsObject("o", Row(3)) + "figure { \"f\" bone { \"root\" influence { 0 1 2 1 1 2 }\n"
                                     "  namedobject { \"o\" weightedby { \"" + bone + "\" } } } }\n";
}
}  // namespace

// The cases show a reference failing the load only where weighing or the selected sequence uses
// it. An unknown weighting bone passes when no sequence triggers weighing, or when the object has
// no vertices. A second sequence naming no figure, or a keyless track in an unselected figure,
// also passes.
TEST(FigureLoadFailures, LoadFailsExactlyWhenAReferenceIsNeeded) {
  const std::string emptyMesh = "object { \"o\" mesh { } }\n";
  // The last case feeds 38-digit values that overflow floats, positive and negative, into lengths,
  // influences and a key, and expects the load to survive them.
  const TLoadCase cases[] = {
      {"figure without a bone", "figure { \"f\" }", false},
      {"named object of no object", "figure { \"f\" bone { \"root\" namedobject { \"missing\" } } }", false},
      {"link to no bone, weighed", Weighed("nobody") + SequenceText(""), false},
      {"link to no bone, not weighed without a sequence", Weighed("nobody"), true},
      {"link to no bone of a vertexless object",
       emptyMesh + "figure { \"f\" bone { \"root\" namedobject { \"o\" weightedby { \"x\" } } } }" +
           SequenceText(""),
       true},
      {"link to a bone of another figure", Weighed("other") + "figure { \"g\" bone { \"other\" } }" +
                                               SequenceText(""),
       false},
      {"sequence of no figure", Weighed("root") + SequenceText("", "missing"), false},
      {"second sequence of no figure", Weighed("root") + SequenceText("") + SequenceText("", "missing"), true},
      {"bound track without keys", Weighed("root") + SequenceText("jointangle { \"root\" \"X\" }"), false},
      {"unbound track without keys",
       Weighed("root") + SequenceText("jointangle { \"root\" \"x\" } jointangle { \"nobody\" \"X\" }"), true},
      {"keyless track bound in the figure that is not selected",
       Weighed("root") + "figure { \"g\" bone { \"root\" } }" + SequenceText("") +
           SequenceText("jointangle { \"root\" \"Y\" }", "g"),
       true},
      {"numbers that overflow to infinities and NaNs",
       PointsObject("o", Row(3)) + "figure { \"f\" bone { \"root\" length { " + std::string(38, '9') +
           " } influence { 0 1 " + std::string(38, '9') + " 1 0 0 }\n"
           "  namedobject { \"o\" weightedby { \"root\" } } bone { \"b\" length { -" + std::string(38, '9') +
           " } } } }" +
           SequenceText("jointangle { \"b\" \"Z\" track { floatkey { 0 " + std::string(38, '9') + " } } }"),
       true},
  };
  // Loads reports success as a bool, so each case compares it with its expected outcome.
  for (const auto& c : cases) EXPECT_EQ(Loads(c.Text), c.Loads) << c.Name;
}
