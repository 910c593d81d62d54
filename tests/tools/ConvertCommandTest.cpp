// `morvel convert` as a user runs it: outputs, the load's reason, unwritable outputs,
// warnings and usage errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/TestFiles.h"
#include "tests/tools/ToolRunner.h"

namespace {
const std::string kRobot = SourcePath("examples/robot.an8");

// The names are sorted so the comparison with a case's expected list does not depend on directory
// order.
std::vector<std::string> FilesIn(const TTempDir& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
}  // namespace

TEST(ConvertCommand, WritesABinaryOrAJsonFileWithItsBuffer) {
  const TTempDir folder;
  // A .glb name gives one file, a .gltf name a JSON file plus a .bin buffer named after it, and a
  // name without an extension takes its container from --binary or --json.
  const struct {
    std::vector<std::string> Args;
    std::vector<std::string> Files;
  } cases[] = {
      {{"robot.glb"}, {"robot.glb"}},
      {{"robot.gltf"}, {"robot.bin", "robot.gltf"}},
      {{"out", "--binary"}, {"out"}},
      {{"--json", "out"}, {"out", "out.bin"}},
      {{"pelvis.glb", "--only=pelvis"}, {"pelvis.glb"}},
      {{"still.glb", "--no-animation"}, {"still.glb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args[0]);
    std::vector<std::string> args{"convert", kRobot};
    // Options pass as they stand; any other argument becomes a path inside the temporary folder.
    for (const std::string& arg : c.Args) args.push_back(arg.starts_with("-") ? arg : folder.Path() + "/" + arg);
    const TToolRun run = RunMorvel(args);
    EXPECT_EQ(run.Status, 0) << run.Err;
    // Success prints nothing on stdout.
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(FilesIn(folder), c.Files);
    // Emptying the folder between cases keeps each case's file list its own; recreating it lets
    // TTempDir remove it at the end.
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directory(folder.Path());
  }
}

TEST(ConvertCommand, AnUnreadableInputGivesTheLoadsReasonAndNoOutput) {
  const TTempDir folder;
  // The second line holds an unknown block, so loading fails before any output is written.
  const std::string broken = folder.Write("broken.an8", "header { }\n  bogus { }\n");
  const TToolRun run = RunMorvel({"convert", broken, folder.Path() + "/x.glb"});
  EXPECT_EQ(run.Status, 1);
  // Stderr holds exactly the path, the line and column, and the message, and the status is 1.
  EXPECT_EQ(run.Err, broken + ":2:8: unknown or misplaced \"bogus\"\n");
  EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"broken.an8"});
}

TEST(ConvertCommand, AnUnwritableOutputFailsAndLeavesNothing) {
  const TTempDir folder;
  const TToolRun run = RunMorvel({"convert", kRobot, folder.Path() + "/missing/x.gltf"});
  EXPECT_EQ(run.Status, 1);
  // find() == 0 means stderr starts with this message; the missing subfolder is not created.
  EXPECT_EQ(run.Err.find("morvel convert: cannot write in " + folder.Path() + "/missing"), 0u) << run.Err;
  EXPECT_TRUE(FilesIn(folder).empty());
}

TEST(ConvertCommand, WhatIsLeftOutIsAWarningOnStderr) {
  const TTempDir folder;
  const std::string input = folder.Write("textured.an8",
                                         "texture { \"wood\" file { \"C:\\\\maps\\\\wood.bmp\" } }\n"
                                         "material { \"m\" surface { diffuse { rgb { 9 9 9 } factor { 1 } "
                                         "texturename { \"wood\" } } } }\n"
                                         "object { \"o\" cube { name { \"c\" } material { \"m\" } scale { 1 1 1 } "
                                         "divisions { 1 1 1 } } }\n");
  const TToolRun run = RunMorvel({"convert", input, folder.Path() + "/t.glb"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  // The texture is dropped with a warning at the start of stderr, yet the status is 0 and the .glb
  // is written.
  EXPECT_EQ(run.Err.find(input + ": warning: material \"m\": texture \"wood\" left out"), 0u) << run.Err;
  EXPECT_TRUE(std::filesystem::exists(folder.Path() + "/t.glb"));
}

TEST(ConvertCommand, UsageErrorsAndNamesThatNameNothing) {
  const TTempDir folder;
  const std::string out = folder.Path() + "/x";
  // Status 2 marks a usage error; --only with no value is one, while --only nobody parses but
  // names nothing in the scene and fails with 1.
  const struct {
    std::vector<std::string> Args;
    int Status;
  } cases[] = {
      {{"convert", kRobot}, 2},
      {{"convert", kRobot, out}, 2},                        // no container said
      {{"convert", kRobot, out + ".gltf", "--binary"}, 2},  // the extension says otherwise
      {{"convert", kRobot, out + ".glb", "--json", "--binary"}, 2},
      {{"convert", kRobot, out + ".glb", "--only"}, 2},
      {{"convert", kRobot, out + ".glb", "--colour"}, 2},
      {{"convert", kRobot, out + ".glb", "--only", "nobody"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.back());
    const TToolRun run = RunMorvel(c.Args);
    EXPECT_EQ(run.Status, c.Status);
    EXPECT_NE(run.Err, "");
    // No case, not even the one that fails with status 1, leaves a file in the folder.
    EXPECT_TRUE(FilesIn(folder).empty());
  }
  // Help goes to stdout: help convert starts with the usage line, and the general help lists
  // convert indented by two spaces.
  EXPECT_EQ(RunMorvel({"help", "convert"}).Out.find("Usage: morvel convert"), 0u);
  EXPECT_NE(RunMorvel({"--help"}).Out.find("  convert "), std::string::npos);
}
