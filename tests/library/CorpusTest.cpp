// Every real file of the corpus loads: the reader knows the whole vocabulary the modeller's
// versions 0.97 to 1.00 write. (EXPECTED.tsv beside the corpus records what the first keyword
// tables rejected.)
#include <gtest/gtest.h>

#include <filesystem>

#include "morvel.h"
#include "tests/support/TestFiles.h"

TEST(Corpus, EveryFileLoads) {
  const std::string dir = CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus folder";
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path().extension() != ".an8") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    An8Scene scene = an8Load(entry.path().c_str());
    EXPECT_NE(scene, nullptr);
    an8Release(scene);
  }
  EXPECT_GE(files, 65);
}
