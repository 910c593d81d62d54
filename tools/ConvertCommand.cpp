// morvel convert IN.an8 OUT.gltf|OUT.glb [--only WHAT] [--no-animation] [--binary|--json]
#include <optional>
#include <ostream>
#include <vector>

#include "export/GltfExport.h"
#include "tools/Command.h"
#include "tools/InfoText.h"

namespace {
// ParseArguments fills this; ChooseContainer and RunConvert read it.
struct TConvertArguments {
  // Holds the positional arguments in order. They are usable only when there are exactly two, the
  // input and then the output.
  std::vector<std::string> Files;
  morvel::ExportOptions Options;
  // Empty when neither option was given, which leaves the choice to the output's extension.
  std::optional<morvel::GltfContainer> Container;  // from --binary or --json
};

constexpr const char* kOnlyNeedsAName = "--only needs the name of an object, figure, sequence or scene";

// Reads the arguments into arguments; an error message when they are not usable.
std::string ParseArguments(std::span<const std::string> args, TConvertArguments& arguments) {
  // Cleared by "--"; every later argument is then a file, even one that starts with '-'.
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--only") {
      // The next argument is taken as the name whatever it looks like, so "--only --json" names
      // "--json". Only a missing or empty name is refused.
      if (i + 1 == args.size() || args[i + 1].empty()) return kOnlyNeedsAName;
      arguments.Options.Only = args[++i];
    } else if (options && arg.starts_with("--only=")) {
      // 7 is the length of "--only=". A later --only replaces an earlier one.
      arguments.Options.Only = arg.substr(7);
      if (arguments.Options.Only.empty()) return kOnlyNeedsAName;
    } else if (options && arg == "--no-animation") {
      arguments.Options.Animation = false;
    } else if (options && (arg == "--binary" || arg == "--json")) {
      const auto container = arg == "--binary" ? morvel::GltfContainer::Binary : morvel::GltfContainer::Json;
      // Repeating the same container option is accepted; only mixing the two is refused.
      if (arguments.Container && *arguments.Container != container) return "--binary and --json exclude each other";
      arguments.Container = container;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      return "unknown option '" + arg + "'";
    } else {
      arguments.Files.push_back(arg);
    }
  }
  // The file count is checked only after every argument is read, so options may come before,
  // between or after the files.
  if (arguments.Files.size() != 2) return "give one .an8 file and one output file";
  return {};
}

// The container the output's extension names, unless an option says otherwise where the
// extension says nothing; an error message when neither says or they disagree.
std::string ChooseContainer(const TConvertArguments& arguments, morvel::GltfContainer& container) {
  // Files has exactly two entries here, because RunConvert calls this only after ParseArguments
  // succeeded.
  const std::string& output = arguments.Files[1];
  // When ContainerOf recognises the output name, it sets container itself, and the option may then
  // only agree. For example, out.glb with --json is refused, while out.glb with --binary passes.
  if (morvel::ContainerOf(output, container)) {
    if (arguments.Container && *arguments.Container != container)
      return "'" + output + "' has the extension of the other container than the option asks for";
    return {};
  }
  // An unrecognised name needs an option: out.dat --json writes JSON, and out.dat alone is a usage
  // error.
  if (!arguments.Container) return "'" + output + "' is neither .gltf nor .glb: say --json or --binary";
  container = *arguments.Container;
  return {};
}

int RunConvert(std::span<const std::string> args, std::ostream&, std::ostream& err) {
  TConvertArguments arguments;
  // This initial value is replaced whenever ChooseContainer succeeds.
  morvel::GltfContainer container = morvel::GltfContainer::Binary;
  std::string usage = ParseArguments(args, arguments);
  // The container is chosen only after parsing succeeded, since that step reads the second file.
  if (usage.empty()) usage = ChooseContainer(arguments, container);
  if (!usage.empty()) {
    // Usage errors from both steps share one message format and exit status 2, and they are
    // reported before any file is read.
    err << "morvel convert: " << usage << "; 'morvel convert --help' says more\n";
    return kExitUsage;
  }
  const std::string& input = arguments.Files[0];
  const std::string& output = arguments.Files[1];
  const morvel::LoadResult loaded = morvel::Load(input);
  if (!loaded) {
    err << FailureLine(input, loaded.Error) << '\n';
    return kExitFailure;
  }
  // Export runs only after the input loaded; Options carries --only and --no-animation through to
  // it.
  const morvel::ExportResult result = morvel::ExportGltf(*loaded.Scene, output, container, arguments.Options);
  // Warnings are printed even when the export then fails, each prefixed by the input's name.
  for (const std::string& warning : result.Warnings) err << input << ": warning: " << warning << '\n';
  if (!result) {
    err << "morvel convert: " << result.Error.Message << '\n';
    return kExitFailure;
  }
  return 0;
}
}  // namespace

// Listed in the table in Command.cpp; the help subcommand prints its Help text verbatim.
const TCommand ConvertCommand = {
    "convert",
    "convert an .an8 file to glTF 2.0",
    "Usage: morvel convert IN.an8 OUT.gltf|OUT.glb [--only WHAT] [--no-animation] [--binary|--json]\n\n"
    "Writes what IN.an8 holds as glTF 2.0: each object a node tree with its meshes, each\n"
    "figure a skinned mesh whose joints are its bones, each sequence an animation keyed at\n"
    "every frame, materials in metallic-roughness with the base-colour textures whose images\n"
    "are found, and each scene chunk a glTF scene with its elements placed. A file without\n"
    "scene chunks gives first a scene of what a viewer shows, then one per other object and\n"
    "figure.\n\n"
    "OUT.glb is one binary file holding everything. OUT.gltf is JSON, with its buffer in a\n"
    ".bin file beside it and the texture images copied beside it. What cannot be carried over\n"
    "is said on stderr as warnings; the conversion still succeeds.\n\n"
    "A file that cannot be loaded is named on stderr with the reason, as\n"
    "FILE:LINE:COLUMN: message when the reason has a place in the text. No output is left\n"
    "half-written: files are written under temporary names beside their targets and renamed\n"
    "when complete. The exit status is 0 on success, 1 when the input cannot be loaded or the\n"
    "output cannot be written, 2 for a usage error.\n\n"
    "Options:\n"
    "  --only WHAT     convert only the object, figure, sequence (with its figure) or scene\n"
    "                  named WHAT\n"
    "  --no-animation  leave the sequences out\n"
    "  --binary        write a .glb, for an OUT whose extension is neither .gltf nor .glb\n"
    "  --json          write a .gltf and its .bin, for such an OUT\n"
    "  --help          print this text\n",
    RunConvert,
};
