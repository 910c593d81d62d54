/*
 * Checks how names resolve to materials, bones, objects, figures and scene elements in scenes
 * parsed by ReadScene. Each test parses a text, runs one resolver or lookup, then compares the
 * pointers it stored with the parsed lists. Names must match exactly, including case. The first of
 * several matches wins. An object's own materials come before the file's materials.
 */
#include <gtest/gtest.h>

#include "anim8or/NameResolution.h"
#include "tests/reader/ParserFixture.h"

namespace {
// The dynamic_cast on a reference throws std::bad_cast when component i is not a T, so a wrong
// index makes the test fail on the exception.
template <typename T>
T& Component(TAni8File& file, int object, int i) {
  return dynamic_cast<T&>(*file.Objects[object]->Components[i]);
}
}  // namespace

TEST(NameResolution, ObjectMaterialsHideFileMaterials) {
  auto file = ReadScene(R"(
      material { "red" } material { "blue" } material { "blue" } material { "" }
      object { "o" material { "red" } material { "Red" }
        cube { material { "red" } } sphere { material { "blue" } } cylinder { material { "RED" } }
        cube { }
        mesh { materiallist { materialname { "red" } materialname { "none" } materialname { "red" } } }
        group { mesh { materiallist { materialname { "red" } } } } })");
  ResolveAllMaterials(*file);
  TObject3D& object = *file->Objects[0];
  // The object holds "red" and "Red", and the cube's "red" matches only Materials[0] of the
  // object.
  EXPECT_EQ(Component<TCube>(*file, 0, 0).Material, object.Materials[0]);
  // File materials are red, blue, blue and "" at indices 0 to 3, and the object holds no "blue".
  EXPECT_EQ(Component<TSphere>(*file, 0, 1).Material, file->Materials[1]);  // first of two
  // "RED" matches neither the object's "red" and "Red" nor the file's "red".
  EXPECT_EQ(Component<TCylinder>(*file, 0, 2).Material, nullptr);
  // A cube without a material chunk resolves to the file material whose name is empty.
  EXPECT_EQ(Component<TCube>(*file, 0, 3).Material, file->Materials[3]);  // the empty name
  auto& mesh = Component<TMesh>(*file, 0, 4);
  EXPECT_EQ(mesh.MaterialList[0].Material, object.Materials[0]);
  // "none" names no material, so this entry stays null.
  EXPECT_EQ(mesh.MaterialList[1].Material, nullptr);
  EXPECT_EQ(mesh.MaterialList[2].Material, mesh.MaterialList[0].Material);
  // A group's meshes look in the object that holds the group.
  auto& grouped = dynamic_cast<TMesh&>(*Component<TGroup>(*file, 0, 5).Children[0]);
  EXPECT_EQ(grouped.MaterialList[0].Material, object.Materials[0]);
}

TEST(NameResolution, BonesObjectsAndFigures) {
  auto file = ReadScene(R"(
      object { "o" } object { "o" }
      figure { "f" bone { "root" bone { "A" bone { "same" } } bone { "same" } } }
      figure { "f" }
      sequence { "s" figure { "f" } } sequence { "t" figure { "missing" } })");
  TBone& root = *file->Figures[0]->Root;
  EXPECT_EQ(FindBone(root, "root"), &root);
  EXPECT_EQ(FindBone(root, "same"), root.Children[0]->Children[0]);  // preorder: A's subtree first
  EXPECT_EQ(FindBone(root, "nothing"), nullptr);
  // With two objects named "o", the first is returned.
  EXPECT_EQ(FindObject(*file, "o"), file->Objects[0]);
  ResolveSequenceFigures(*file);
  EXPECT_EQ(file->Sequences[0]->Figure, file->Figures[0]);
  // "missing" names no figure, so the sequence gets no figure.
  EXPECT_EQ(file->Sequences[1]->Figure, nullptr);
}

TEST(NameResolution, ManyNamesStillResolveToTheFirstMatch) {
  // Thousands of materials and components, duplicates among them.
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "material { \"m" + std::to_string(i % 1000) + "\" }\n";
  text += "object { \"o\"\n";
  for (int i = 0; i < 3000; ++i) text += " cube { material { \"m" + std::to_string(i % 1500) + "\" } }\n";
  text += "}\n";
  auto file = ReadScene(text);
  ResolveAllMaterials(*file);
  for (int i = 0; i < 3000; ++i) {
    const TMaterial* m = Component<TCube>(*file, 0, i).Material;
    if (i % 1500 < 1000) {
      // The first 1000 materials are m0 to m999 in order, so the first "m500" sits at index 500.
      // For example, cube 2000 names m500 and gets Materials[500].
      EXPECT_EQ(m, file->Materials[i % 1500]) << i;
    } else {
      // Cube 1200 names m1200, and no such material exists.
      EXPECT_EQ(m, nullptr) << i;
    }
  }
}

TEST(NameResolution, SceneElementsFindWhatTheyShow) {
  auto file = ReadScene(R"(
      object { "shared" } figure { "shared" bone { "b" } } object { "rock" }
      scene { "s"
        objectelement { "a" "shared" } figureelement { "b" "shared" } objectelement { "c" "rock" }
        objectelement { "d" "gone" } figureelement { "e" "rock" } })");
  ResolveSceneElements(*file);
  const TScene& scene = *file->Scenes[0];
  EXPECT_EQ(scene.Elements[0]->Object, file->Objects[0]);
  EXPECT_EQ(scene.Elements[0]->Figure, nullptr);
  EXPECT_EQ(scene.Elements[1]->Figure, file->Figures[0]);  // a figure element looks among figures
  EXPECT_EQ(scene.Elements[1]->Object, nullptr);
  // Objects holds only "shared" and "rock", because the figure is not counted among them, so
  // "rock" is at index 1.
  EXPECT_EQ(scene.Elements[2]->Object, file->Objects[1]);
  // Naming nothing of its kind leaves an element showing nothing; the load goes on.
  EXPECT_EQ(scene.Elements[3]->Object, nullptr);
  EXPECT_EQ(scene.Elements[4]->Figure, nullptr);
}
