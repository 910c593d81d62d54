// `morvel info` on good and bad files, as text and as JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/TestFiles.h"
#include "tests/tools/ToolRunner.h"

namespace {
// The robot example is the good input; the counts asserted below (10 objects, 11 bones, 40 frames
// at 24 fps, 104 triangles in the first component) come from it.
const std::string kRobot = SourcePath("examples/robot.an8");
const char* const kBroken = "header { }\n  bogus { }\n";
}  // namespace

TEST(InfoCommand, PrintsWhatAGoodFileHolds) {
  const TToolRun run = RunMorvel({"info", kRobot});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  // Each expected line is searched for anywhere in Out, so their order and any other lines go
  // unchecked; "  bounds: (" only shows that bounds are printed.
  for (const char* line : {"  objects: 10\n", "    \"robot\": 11 bones\n", "    \"wave\": figure \"robot\", 40 frames at 24 fps\n",
                           "      cube \"pelvis\": 94 points, 52 faces, 94 vertices, 104 triangles\n",
                           "  shown: sequence \"wave\", frame 0\n", "  bounds: ("})
    EXPECT_NE(run.Out.find(line), std::string::npos) << line;
}

TEST(InfoCommand, NamesTheBadFileWithLineAndColumnAndFails) {
  const TTempFile broken(kBroken);
  // The broken file comes first, yet the robot file is still reported; one failed file is enough
  // for exit status 1.
  const TToolRun run = RunMorvel({"info", broken.Path(), kRobot});
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, broken.Path() + ":2:8: unknown or misplaced \"bogus\"\n");
  // Position 0 means Out begins with the robot path, so nothing for the broken file went to
  // standard output.
  EXPECT_EQ(run.Out.find(kRobot + "\n"), 0u);  // the good file is still reported
}

TEST(InfoCommand, JsonReadsBack) {
  const TTempFile broken(kBroken);
  const TToolRun run = RunMorvel({"info", "--json", kRobot, broken.Path()});
  EXPECT_EQ(run.Status, 1);
  // parse throws unless all of Out is a single JSON document, so even with a failure the output
  // must stay valid JSON.
  const nlohmann::json doc = nlohmann::json::parse(run.Out);
  const auto& files = doc.at("files");
  // The files array keeps command-line order, which puts the robot file at index 0 here.
  ASSERT_EQ(files.size(), 2u);
  const auto& robot = files[0];
  EXPECT_EQ(robot.at("file"), kRobot);
  EXPECT_TRUE(robot.at("ok"));
  EXPECT_EQ(robot.at("objects").size(), 10u);
  EXPECT_EQ(robot.at("objects")[0].at("components")[0].at("triangles"), 104);
  EXPECT_EQ(robot.at("figures")[0].at("bones"), 11);
  EXPECT_EQ(robot.at("sequences")[0].at("frames"), 40);
  EXPECT_EQ(robot.at("frameRate"), 24);
  EXPECT_EQ(robot.at("shown").at("kind"), "sequence");
  EXPECT_FALSE(robot.at("bounds").at("empty"));
  EXPECT_EQ(robot.at("bounds").at("min").size(), 3u);
  const auto& bad = files[1];
  EXPECT_FALSE(bad.at("ok"));
  EXPECT_EQ(bad.at("error").at("kind"), "parse");
  EXPECT_EQ(bad.at("error").at("line"), 2);
  EXPECT_EQ(bad.at("error").at("column"), 8);
}

TEST(InfoCommand, UsageErrors) {
  // The cases are a missing file, an unknown option, a misspelled command and no arguments; each
  // must give status 2, a message on stderr and no output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"info"}, {"info", "--colour", kRobot}, {"inf", kRobot}, {}}) {
    const TToolRun run = RunMorvel(args);
    EXPECT_EQ(run.Status, 2) << (args.empty() ? "" : args.back());
    EXPECT_NE(run.Err, "");
    EXPECT_EQ(run.Out, "");
  }
}

TEST(HelpCommand, EveryWayToAskForHelp) {
  const TToolRun overview = RunMorvel({"--help"});
  EXPECT_EQ(overview.Status, 0);
  for (const char* name : {"  info ", "  help "}) EXPECT_NE(overview.Out.find(name), std::string::npos) << name;
  EXPECT_EQ(RunMorvel({"help"}).Out, overview.Out);
  const TToolRun info = RunMorvel({"help", "info"});
  EXPECT_EQ(info.Status, 0);
  EXPECT_EQ(info.Out.find("Usage: morvel info"), 0u);
  // Help for info is the same text whether it is asked for through help, --help, or -h after a
  // file name.
  EXPECT_EQ(RunMorvel({"info", "--help"}).Out, info.Out);
  EXPECT_EQ(RunMorvel({"info", kRobot, "-h"}).Out, info.Out);
  EXPECT_EQ(RunMorvel({"help", "nothing"}).Status, 2);
  EXPECT_EQ(RunMorvel({"--version"}).Out.find("morvel "), 0u);
}
