/*
 * Checks materials and textures as read into the scene: surface colours, factors and texture
 * parameters, the all-zero surface of a material without one, blend-mode words mapped to indices,
 * texture chunks, and malformed material text.
 */
#include <gtest/gtest.h>

#include "tests/reader/ParserFixture.h"

namespace {
TMaterial& OnlyMaterial(TAni8File& file) { return *file.Materials[0]; }
}  // namespace

TEST(MaterialReader, SurfaceValues) {
  auto file = ReadScene(R"(material { "m" surface {
      rgb { 256 0 300 }
      lockambiantdiffuse { anything { "}" } }
      ambiant { rgb { 255 128 0 } factor { 0.5 } texturename { "tex" }
                textureparams { blendmode { darken } alphamode { final } } }
      diffuse { rgb { 1 2 3 } factor { 0.25 } }
      diffuse { factor { 0.75 } }
      specular { factor { 1 } }
      alpha { 2147483647 } brilliance { 1.5 } phong { 32 } phongsize { 0.5 } }
    backsurface { diffuse { rgb { 9 9 9 } } } })");
  const TSurface& s = OnlyMaterial(*file).Surface;
  EXPECT_EQ(OnlyMaterial(*file).Name, "m");
  // Colour parts wrap modulo 256: 256 reads as 0 and 300 as 300 - 256 = 44.
  EXPECT_EQ(s.Rgb.R, 0);
  EXPECT_EQ(s.Rgb.B, 44);
  // The lock chunk's contents, here an unknown chunk holding a '}' string, are passed over; its
  // presence alone sets the flag.
  EXPECT_TRUE(s.LockAmbiantDiffuse);
  EXPECT_EQ(s.Ambiant.Rgb.R, 255);
  EXPECT_EQ(s.Ambiant.Rgb.G, 128);
  EXPECT_EQ(s.Ambiant.Factor, 0.5f);
  EXPECT_EQ(s.Ambiant.TextureName, "tex");
  EXPECT_EQ(s.Ambiant.BlendMode, 1);
  EXPECT_EQ(s.Ambiant.AlphaMode, 2);
  // A second diffuse chunk changes only what it names.
  EXPECT_EQ(s.Diffuse.Rgb.B, 3);
  EXPECT_EQ(s.Diffuse.Factor, 0.75f);
  // specular names only a factor, so its colour stays zero.
  EXPECT_EQ(s.Specular.Rgb.R, 0);
  // alpha keeps the full int, not wrapped like the colour parts.
  EXPECT_EQ(s.Alpha, 2147483647);
  EXPECT_EQ(s.Brilliance, 1.5f);
  EXPECT_EQ(s.Phong, 32.0f);
  EXPECT_EQ(s.PhongSize, 0.5f);
}

TEST(MaterialReader, MaterialWithoutSurfaceIsAllZero) {
  auto file = ReadScene(R"(material { "only a name" })");
  const TSurface& s = OnlyMaterial(*file).Surface;
  EXPECT_FALSE(s.LockAmbiantDiffuse);
  EXPECT_EQ(s.Diffuse.Factor, 0.0f);
  EXPECT_EQ(s.Emissive.Rgb.G, 0);
  EXPECT_EQ(s.Alpha, 0);
}

TEST(MaterialReader, EnumSearchOrder) {
  // A word must match a listed name exactly; any other word, a change of case included, falls back
  // to index 0, while a number where a word belongs is a parse error.
  const std::pair<const char*, int> cases[] = {
      {"darken", 1}, {"lighten", 2}, {"decal", 0}, {"Darken", 0}, {"unknown", 0}};
  for (const auto& [word, index] : cases) {
    SCOPED_TRACE(word);
    auto file = ReadScene(std::string("material { \"m\" surface { diffuse { textureparams { blendmode { ") +
                          word + " } } } } }");
    EXPECT_EQ(OnlyMaterial(*file).Surface.Diffuse.BlendMode, index);
  }
  EXPECT_THROW(ReadScene("material { \"m\" surface { diffuse { textureparams { blendmode { 1 } } } } }"),
               EParserError);
}

TEST(MaterialReader, Textures) {
  auto file = ReadScene(R"(texture { "a" invert { 1 } file { "C:\\maps\\a.png" } }
                           texture { "b" invert { 2 } })");
  ASSERT_EQ(file->Textures.Count(), 2);
  // invert { 1 } sets the flag and invert { 2 } leaves it false; the raw string puts two
  // backslashes into the file, and FileName keeps both.
  EXPECT_TRUE(file->Textures[0]->Invert);
  EXPECT_EQ(file->Textures[0]->FileName, R"(C:\\maps\\a.png)");
  EXPECT_FALSE(file->Textures[1]->Invert);
}

TEST(MaterialReader, Failures) {
  // A misspelt surface keyword, a material without its name, a negative colour part and an
  // unterminated material each fail; the negative colour fails as a conversion error.
  for (const char* text : {R"(material { "m" surface { emmissive { } } })", R"(material { surface { } })",
                           R"(material { "m" surface { rgb { -1 0 0 } } })", R"(material { "m" )"}) {
    SCOPED_TRACE(text);
    EXPECT_ANY_THROW(ReadScene(text));
  }
  EXPECT_THROW(ReadScene(R"(material { "m" surface { rgb { -1 0 0 } } })"), EConvertError);
}
