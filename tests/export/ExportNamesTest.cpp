// Names reach glTF's JSON as UTF-8 whatever code page the file was written in, and every
// input the fuzzer ever found converts cleanly.
#include <gtest/gtest.h>

#include <filesystem>

#include "export/GltfText.h"
#include "tests/export/ExportFiles.h"

TEST(ExportNames, TextThatIsNotUtf8IsReadAsLatin1) {
  const struct {
    const char* Text;
    const char* Utf8;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},                // UTF-8 already
      {"caf\xe9", "caf\xc3\xa9"},                    // Latin-1
      {"\xff\xfe", "\xc3\xbf\xc3\xbe"},              // never UTF-8
      {"\xc0\xaf", "\xc3\x80\xc2\xaf"},              // an overlong form
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},  // a surrogate
      {"cut \xe2\x82", "cut \xc3\xa2\xc2\x82"},      // a sequence cut short
  };
  for (const auto& c : cases) EXPECT_EQ(morvel::Utf8Text(c.Text), c.Utf8) << c.Text;
}

TEST(ExportNames, ANameInLatin1ConvertsAndReadsBack) {
  TTempDir folder;
  auto scene =
      LoadText("object { \"caf\xe9\" cube { name { \"\xe9t\xe9\" } scale { 1 1 1 } divisions { 1 1 1 } } }\n", folder);
  const tinygltf::Model model = ConvertAndRead(*scene);
  ASSERT_EQ(model.scenes.size(), 1u);
  EXPECT_EQ(model.scenes[0].name, "caf\xc3\xa9");
  EXPECT_EQ(model.meshes.at(0).name, "\xc3\xa9t\xc3\xa9");
}

TEST(ExportNames, EveryFuzzInputThatLoadsConverts) {
  for (const char* dir : {"fuzz/seeds", "fuzz/regressions"})
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath(dir))) {
      SCOPED_TRACE(entry.path().string());
      morvel::LoadResult loaded = morvel::Load(entry.path().string());
      if (!loaded) continue;
      std::vector<unsigned char> glb;
      EXPECT_TRUE(morvel::ExportGlb(*loaded.Scene, {}, glb));
      EXPECT_FALSE(glb.empty());
    }
}
