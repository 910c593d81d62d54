/*
 * Checks figures and sequences as read into the scene: bone trees with their named objects and
 * links, a figure without bones, joint-angle tracks and their keys, malformed figure and sequence
 * text, and the cap on bone nesting.
 */
#include <gtest/gtest.h>

#include "tests/reader/ParserFixture.h"

TEST(FigureReader, BonesNamedObjectsAndLinks) {
  auto file = ReadScene(R"(figure { "f"
      bone { "old" }
      bone { "root" length { 2 } dof { "x" 0 0 0 { "}" } } influence { 0.25 0.1 0.2 0.75 0.1 0.2 }
        namedobject { "obj" name { "n" } material { "m" }
          weightedby { "root" } weightedby { "root" } weightedby { "root" } weights { "c" } }
        namedobject { "bare" }
        bone { "a" orientation { (0 0 0.5 1) } bone { "c" } } bone { "b" } } })");
  ASSERT_EQ(file->Figures.Count(), 1);
  // The file has two top-level bones, and only the second, 'root', becomes the figure's root.
  const TBone& root = *file->Figures[0]->Root;
  EXPECT_EQ(root.Name, "root");  // the later tree replaces the earlier
  EXPECT_EQ(root.Length, 2.0f);
  // root has no orientation chunk and still reads w = 1.
  EXPECT_EQ(root.Orientation.w, 1.0f);
  EXPECT_EQ(root.Influence[0], 0.25f);
  EXPECT_EQ(root.Influence[5], 0.2f);
  ASSERT_EQ(root.NamedObjects.Count(), 2);
  const TNamedObject& named = *root.NamedObjects[0];
  EXPECT_EQ(named.ObjectName, "obj");
  EXPECT_EQ(named.Name, "n");
  // weightedby entries are kept as written, duplicates included: three for the same bone.
  EXPECT_EQ(named.WeightedBy.Count(), 3);
  EXPECT_EQ(named.WeightedBy[2]->BoneName, "root");
  // A named object without a base keeps an orientation w of 0, unlike a bone.
  EXPECT_EQ(root.NamedObjects[1]->Base.Orientation.w, 0.0f);
  ASSERT_EQ(root.Children.Count(), 2);
  // Children keep file order: 'a' then 'b', with 'c' under 'a' and its length defaulting to 0.
  EXPECT_EQ(root.Children[0]->Orientation.z, 0.5f);
  EXPECT_EQ(root.Children[0]->Children[0]->Name, "c");
  EXPECT_EQ(root.Children[0]->Children[0]->Length, 0.0f);
}

TEST(FigureReader, FigureWithoutBoneHasNoRoot) {
  auto file = ReadScene(R"(figure { "f" })");
  EXPECT_EQ(file->Figures[0]->Root, nullptr);
}

TEST(FigureReader, SequencesAndKeys) {
  auto file = ReadScene(R"(sequence { "walk" figure { "f" } frames { 20 }
      jointangle { "root" "Y" track { floatkey { 12 -30.5 "a string" } floatkey { 0 1.5e2 } }
                               track { floatkey { 1 2 } floatkey { 3 4
                                       (multi-line rest) } } }
      jointangle { "root" "x" } jointangle { "root" "XY" } })");
  // Keys from both tracks of one jointangle go into one list in file order, frames 12, 0, 1, 3;
  // tokens after a key's value, a string or a parenthesised multi-line text, are passed over.
  const TSequence& seq = *file->Sequences[0];
  EXPECT_EQ(seq.FigureName, "f");
  EXPECT_EQ(seq.Frames, 20);
  ASSERT_EQ(seq.JointAngles.Count(), 3);
  const TAngle& y = *seq.JointAngles[0];
  EXPECT_EQ(y.Axis, 'Y');
  ASSERT_EQ(y.Keys.Count(), 4);
  EXPECT_EQ(y.Keys[0]->Frame, 12);
  EXPECT_EQ(y.Keys[0]->Value, -30.5f);
  EXPECT_EQ(y.Keys[1]->Value, 1.5f);  // the exponent is part of the skipped rest
  EXPECT_EQ(y.Keys[3]->Value, 4.0f);
  // Axis is the first character of the axis string, case kept: "x" gives 'x', "XY" gives 'X'.
  EXPECT_EQ(seq.JointAngles[1]->Axis, 'x');
  EXPECT_EQ(seq.JointAngles[2]->Axis, 'X');
}

TEST(FigureReader, Failures) {
  // Each text fails: a capitalised keyword, a chunk a bone does not take, an empty axis string, a
  // negative frame, text cut off inside a key, and an influence with five values instead of six.
  for (const char* text : {
           R"(figure { "f" Bone { "b" } })",
           R"(figure { "f" bone { "b" diameter { 1 } } })",
           R"(sequence { "s" jointangle { "b" "" } })",
           R"(sequence { "s" jointangle { "b" "X" track { floatkey { -1 2 } } } })",
           R"(sequence { "s" jointangle { "b" "X" track { floatkey { 1 2 )",
           R"(figure { "f" bone { "b" influence { 1 2 3 4 5 } } })",
       }) {
    SCOPED_TRACE(text);
    EXPECT_ANY_THROW(ReadScene(text));
  }
}

// kMaxBoneDepth nested bones read; one level more, or a far deeper nesting, is a parse error.
TEST(FigureReader, BoneDepthIsBounded) {
  auto nested = [](int depth) {
    std::string text = "figure { \"f\" ";
    for (int i = 0; i < depth; ++i) text += "bone { \"b\" ";
    for (int i = 0; i < depth; ++i) text += "} ";
    return text + "}";
  };
  EXPECT_NO_THROW(ReadScene(nested(kMaxBoneDepth)));
  EXPECT_THROW(ReadScene(nested(kMaxBoneDepth + 1)), EParserError);
  EXPECT_THROW(ReadScene(nested(100000)), EParserError);
}
