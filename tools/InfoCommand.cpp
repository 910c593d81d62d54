// morvel info [--json] FILE...
#include <ostream>
#include <vector>

#include "tools/Command.h"
#include "tools/InfoJson.h"
#include "tools/InfoText.h"

namespace {
// Every argument is checked before any file loads, so an unknown option stops the run with status
// 2 and no output.
int RunInfo(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  bool json = false;
  std::vector<std::string> files;
  bool options = true;
  for (const std::string& arg : args) {
    if (options && arg == "--") options = false;
    else if (options && arg == "--json") json = true;
    else if (options && arg.size() > 1 && arg[0] == '-') {
      err << "morvel info: unknown option '" << arg << "'\n";
      return kExitUsage;
    } else files.push_back(arg);
  }
  if (files.empty()) {
    err << "morvel info: no file given; 'morvel info --help' says more\n";
    return kExitUsage;
  }
  // Becomes 1 at the first failing file and stays there; the files after it are still loaded.
  int status = 0;
  nlohmann::json all = nlohmann::json::array();
  // Stays true until a report is printed, so a failing first file leaves no leading blank line;
  // reports are separated by one blank line.
  bool first = true;
  for (const std::string& path : files) {
    const morvel::LoadResult result = morvel::Load(path);
    if (!result) {
      err << FailureLine(path, result.Error) << '\n';
      // In JSON mode the failure also becomes an entry, which keeps one entry per file in the
      // order given.
      if (json) all.push_back(FailureJson(path, result.Error));
      status = kExitFailure;
      continue;
    }
    if (json) {
      all.push_back(InfoJson(path, *result.Scene));
    } else {
      if (!first) out << '\n';
      PrintInfo(out, path, *result.Scene);
      first = false;
    }
  }
  // The JSON document is printed once at the end with an indent of 2, even when every file failed.
  if (json) out << nlohmann::json{{"files", all}}.dump(2) << '\n';
  return status;
}
}  // namespace

const TCommand InfoCommand = {
    "info",
    "print what .an8 files hold",
    "Usage: morvel info [--json] FILE...\n\n"
    "Prints for each FILE what it holds: its objects with their components (points, faces,\n"
    "drawn vertices and triangles), figures with their bones, sequences with their frames\n"
    "and frame rate, scenes with their elements, materials, textures and whether their\n"
    "image files were found, what a viewer shows first and its bounds.\n\n"
    "A file that cannot be loaded is named on stderr with the reason, as\n"
    "FILE:LINE:COLUMN: message when the reason has a place in the text. The exit status is\n"
    "0 when every file loaded, 1 when any failed, 2 for a usage error.\n\n"
    "Options:\n"
    "  --json     print one JSON document, {\"files\": [...]}, one entry per FILE in order;\n"
    "             a failed file's entry has \"ok\": false and its \"error\"\n"
    "  --help     print this text\n",
    RunInfo,
};
