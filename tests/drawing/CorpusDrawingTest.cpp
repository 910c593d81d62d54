// Every real file that loads draws within its arrays and keeps state changes outside
// Begin/End.
#include <gtest/gtest.h>

#include <filesystem>

#include "anim8or/Ani8File.h"
#include "anim8or/Drawing.h"
#include "tests/drawing/RecordingTarget.h"
#include "tests/support/TestFiles.h"

TEST(CorpusDrawing, LoadableFilesDrawWithinTheirArrays) {
  const std::string dir = CorpusDir();
  if (dir.empty()) GTEST_SKIP() << "no corpus";
  int drawn = 0;  // edge-case files may hold nothing drawable
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".an8") continue;
    std::unique_ptr<TAni8File> file;
    try {
      file = std::make_unique<TAni8File>(entry.path().string());
    } catch (...) {
      continue;
    }
    SCOPED_TRACE(entry.path().filename().string());
    TRecordingTarget target;
    RenderScene(*file, target);
    EXPECT_EQ(target.Faults, std::vector<std::string>{});
    drawn += !target.Primitives.empty();
  }
  EXPECT_GT(drawn, 0);
}
