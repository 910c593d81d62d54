// The fuzzer's seeds load, and every input that once made the loader fail badly now gives
// a scene or null cleanly (the sanitizer build checks "cleanly").
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "morvel.h"
#include "tests/support/TestFiles.h"

namespace {
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> files;
  if (std::filesystem::is_directory(dir))
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().extension() == ".an8") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

TEST(FuzzInputs, SeedsLoad) {
  const auto seeds = FilesIn(SourcePath("fuzz/seeds"));
  ASSERT_FALSE(seeds.empty());
  for (const auto& path : seeds) {
    An8Scene scene = an8Load(path.c_str());
    EXPECT_NE(scene, nullptr) << path;
    an8Release(scene);
  }
}

TEST(FuzzInputs, RegressionsLoadOrFailCleanly) {
  for (const auto& path : FilesIn(SourcePath("fuzz/regressions"))) {
    SCOPED_TRACE(path);
    an8Release(an8Load(path.c_str()));
  }
}

// Truncation anywhere, even inside a token, must never read past the text.
TEST(FuzzInputs, EveryPrefixOfASeedLoadsOrFailsCleanly) {
  for (const auto& path : FilesIn(SourcePath("fuzz/seeds"))) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t n = 0; n < text.size(); ++n) {
      TTempFile prefix(text.substr(0, n));
      an8Release(an8Load(prefix.Path().c_str()));
    }
  }
}
