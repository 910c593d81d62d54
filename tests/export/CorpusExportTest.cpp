// Every file of the corpus that loads converts, both ways, and the Khronos glTF-Validator
// finds no error in what comes out.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/export/ExportFiles.h"

TEST(CorpusExport, EveryLoadableFileConvertsToValidGltf) {
  const std::vector<std::string> files = CorpusFiles();
  // The test is skipped, not failed, when CorpusFiles finds no corpus.
  if (files.empty()) GTEST_SKIP() << "no corpus folder";
  TTempDir folder;
  std::vector<std::string> outputs;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    morvel::LoadResult loaded = morvel::Load(file);
    // Files that fail to load are passed over; only files that load must convert.
    if (!loaded) continue;
    const std::string stem = std::filesystem::path(file).stem().string();
    for (const auto& [extension, container] :
         {std::pair{".glb", morvel::GltfContainer::Binary}, std::pair{".gltf", morvel::GltfContainer::Json}}) {
      const std::string output = folder.Path() + "/" + (stem + extension);
      // Each file is written twice, as binary .glb and as JSON .gltf, named by its stem.
      const morvel::ExportResult result = morvel::ExportGltf(*loaded.Scene, output, container, {});
      ASSERT_TRUE(result) << result.Error.Message;
      outputs.push_back(output);
    }
  }
  // At least one corpus file must have loaded and converted.
  ASSERT_FALSE(outputs.empty());
  const int validation = ValidateGltf(outputs);
  // ValidateGltf returns 77 when node cannot be found, and that case skips rather than fails.
  if (validation == 77) GTEST_SKIP() << "no node or no gltf-validator";
  EXPECT_EQ(validation, 0);
}
