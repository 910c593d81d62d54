// `morvel render` without a display: corpus files come out framed, options shape the
// picture, and a failure never leaves a half-written PNG.
#include <stb_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "morvel/Scene.h"
#include "tests/support/TestFiles.h"
#include "tests/tools/ToolRunner.h"

namespace {
const std::string kRobot = SourcePath("examples/robot.an8");

struct TPicture {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgba;  // top row first
  // Each pixel is 4 bytes in row order: At(2, 1) in a 200-wide picture points at byte (1 * 200 +
  // 2) * 4 = 808.
  const uint8_t* At(int x, int y) const { return &Rgba[(static_cast<size_t>(y) * Width + x) * 4]; }
};

TPicture ReadPng(const std::string& path) {
  TPicture picture;
  int channels = 0;
  // Asking stbi_load for 4 channels converts any PNG to RGBA; the unique_ptr hands the buffer back
  // to stbi_image_free.
  std::unique_ptr<uint8_t, void (*)(void*)> data(stbi_load(path.c_str(), &picture.Width, &picture.Height, &channels, 4),
                                                  stbi_image_free);
  // If loading fails, Rgba stays empty, and the size assertions of the callers report it.
  if (data) picture.Rgba.assign(data.get(), data.get() + static_cast<size_t>(picture.Width) * picture.Height * 4);
  return picture;
}

// What the model covers: pixels that differ from the background (the top-left corner's
// colour) by more than a little, and whether any of them lies on the border.
struct TCoverage {
  double Share = 0;
  bool TouchesBorder = false;
};

TCoverage Coverage(const TPicture& p) {
  const uint8_t* background = p.At(0, 0);
  TCoverage coverage;
  int lit = 0;
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < p.Width; ++x) {
      const uint8_t* c = p.At(x, y);
      // Alpha is ignored. With a background of (40,40,40), a pixel of (45,44,43) differs by 12 and
      // counts as background, while (46,44,43) differs by 13 and counts as covered.
      const int difference = std::abs(c[0] - background[0]) + std::abs(c[1] - background[1]) + std::abs(c[2] - background[2]);
      if (difference <= 12) continue;
      ++lit;
      if (x == 0 || y == 0 || x == p.Width - 1 || y == p.Height - 1) coverage.TouchesBorder = true;
    }
  // Share is a fraction of all pixels: 3200 covered pixels in a 200x160 picture give 3200 / 32000
  // = 0.1.
  coverage.Share = static_cast<double>(lit) / (static_cast<double>(p.Width) * p.Height);
  return coverage;
}

// A point or a line draws no pixels worth counting: the geometry has area only when at
// least two of its extents do.
bool HasArea(const morvel::Bounds& b) {
  if (b.Empty) return false;
  // Each comparison adds 0 or 1. A flat square in the XY plane scores 2 and has area; a segment
  // along X scores 1 and does not.
  const int extents = (b.Max.X > b.Min.X) + (b.Max.Y > b.Min.Y) + (b.Max.Z > b.Min.Z);
  return extents >= 2;
}

std::string Bytes(const std::string& path) {
  // A missing file reads as an empty string, which the comparisons in FailuresLeaveNoPictureBehind
  // then catch.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Renders run without a display, as thumbnailers do.
class RenderCommand : public testing::Test {
 protected:
  void SetUp() override {
    // The morvel child started through std::system inherits this environment, so every render in
    // these tests runs with no display to connect to.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }
  // Every picture of a test goes into this one folder; FailuresLeaveNoPictureBehind counts its
  // entries at the end.
  TTempDir Out;
};
}  // namespace

TEST_F(RenderCommand, EveryLoadableCorpusFileComesOutFramed) {
  const std::string corpus = CorpusDir();
  if (corpus.empty()) GTEST_SKIP() << "no corpus";
  int rendered = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".an8") continue;
    const std::string file = entry.path().string();
    SCOPED_TRACE(file);
    // The library's own load decides what render must do: a file it rejects must make render exit
    // with 1 and create no PNG.
    const morvel::LoadResult loaded = morvel::Load(file);
    const std::string png = Out.Path() + "/" + entry.path().stem().string() + ".png";
    const TToolRun run = RunMorvel({"render", "--size", "200x160", file, png});
    if (!loaded) {
      EXPECT_EQ(run.Status, 1) << loaded.Error.Message;
      EXPECT_FALSE(std::filesystem::exists(png));
      continue;
    }
    ASSERT_EQ(run.Status, 0) << run.Err;
    const TPicture picture = ReadPng(png);
    ASSERT_EQ(picture.Width, 200);
    ASSERT_EQ(picture.Height, 160);
    const TCoverage coverage = Coverage(picture);
    // Points and lines are still checked for size and exit status, but they are left out of the
    // coverage checks and the count.
    if (!HasArea(loaded.Scene->GetBounds())) continue;
    // From 5% to 60% of the pixels covered, with none on the edge, counts as framed: visible, yet
    // not cut off.
    EXPECT_GT(coverage.Share, 0.05);
    EXPECT_LT(coverage.Share, 0.60);
    EXPECT_FALSE(coverage.TouchesBorder);
    ++rendered;
  }
  // Over 40 corpus files with area must pass, so an almost empty corpus cannot pass unnoticed.
  EXPECT_GT(rendered, 40);
}

TEST_F(RenderCommand, SizeShowAndFrameShapeThePicture) {
  const std::string first = Out.Path() + "/first.png", later = Out.Path() + "/later.png",
                    square = Out.Path() + "/square.png", arm = Out.Path() + "/arm.png";
  // Options are accepted both before and after the two file names.
  ASSERT_EQ(RunMorvel({"render", kRobot, first, "--size", "120x90"}).Status, 0);
  ASSERT_EQ(RunMorvel({"render", kRobot, later, "--size", "120x90", "--frame", "20"}).Status, 0);
  // A single number for --size gives a square picture.
  ASSERT_EQ(RunMorvel({"render", "--size", "64", kRobot, square}).Status, 0);
  const TToolRun shown = RunMorvel({"render", kRobot, arm, "--size", "120x90", "--show", "robot"});
  ASSERT_EQ(shown.Status, 0) << shown.Err;

  const TPicture a = ReadPng(first), b = ReadPng(later), c = ReadPng(square), d = ReadPng(arm);
  EXPECT_EQ(a.Width, 120);
  EXPECT_EQ(a.Height, 90);
  EXPECT_EQ(c.Width, 64);
  EXPECT_EQ(c.Height, 64);
  EXPECT_NE(a.Rgba, b.Rgba) << "frame 20 of the wave differs from frame 0";
  EXPECT_NE(a.Rgba, d.Rgba) << "the figure at rest differs from its sequence";
}

TEST_F(RenderCommand, FailuresLeaveNoPictureBehind) {
  // kept.png starts out holding plain text; every failing case below must leave these exact bytes
  // in place.
  const std::string png = Out.Write("kept.png", "an older picture");
  const TTempFile broken("header { }\n  bogus { }\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
  };
  // Status 1 is for a file that cannot be read or a name that cannot be found; status 2 is for bad
  // arguments, such as a zero width, an oversized size, a non-numeric frame or a missing output
  // path.
  const Case cases[] = {
      {"broken file", {"render", broken.Path(), png}, 1},
      {"missing file", {"render", broken.Path() + ".gone.an8", png}, 1},
      {"nothing of that name", {"render", kRobot, png, "--show", "no such thing"}, 1},
      {"size of nothing", {"render", kRobot, png, "--size", "0x10"}, 2},
      {"size too large", {"render", kRobot, png, "--size", "9000"}, 2},
      {"frame not a number", {"render", kRobot, png, "--frame", "ten"}, 2},
      {"one file only", {"render", kRobot}, 2},
      {"unknown option", {"render", kRobot, png, "--fast"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TToolRun run = RunMorvel(c.args);
    EXPECT_EQ(run.Status, c.status);
    EXPECT_NE(run.Err, "");
    EXPECT_EQ(Bytes(png), "an older picture");
  }
  // The output folder does not exist, so the write itself fails with status 1 and a message
  // containing "cannot".
  const TToolRun nowhere = RunMorvel({"render", kRobot, Out.Path() + "/no/such/folder/out.png"});
  EXPECT_EQ(nowhere.Status, 1);
  EXPECT_NE(nowhere.Err.find("cannot"), std::string::npos) << nowhere.Err;

  ASSERT_EQ(RunMorvel({"render", kRobot, png}).Status, 0);
  // Without --size the picture is 512 pixels wide; the height is not checked.
  EXPECT_EQ(ReadPng(png).Width, 512);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Out.Path())) ++files;
  // A single entry means only kept.png remains, so none of the runs left a temporary file, and the
  // failed render created no folder.
  EXPECT_EQ(files, 1) << "no temporary file is left beside the picture";
}
