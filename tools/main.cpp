// The morvel program: dispatches to the subcommand its first argument names.
#include <iostream>
#include <string>
#include <vector>

#include "tools/Command.h"

namespace {
// Whether the arguments ask for help before any "--" that ends the options.
bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintOverview(std::cerr);
    return kExitUsage;
  }
  const std::string& name = args[0];
  if (name == "--help" || name == "-h") {
    PrintOverview(std::cout);
    return 0;
  }
  if (name == "--version") {
    std::cout << "morvel " << MORVEL_VERSION << '\n';
    return 0;
  }
  const TCommand* command = FindCommand(name);
  if (!command) {
    std::cerr << "morvel: unknown subcommand '" << name << "'; 'morvel --help' lists them\n";
    return kExitUsage;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (AsksForHelp(rest)) {
    std::cout << command->Help;
    return 0;
  }
  return command->Run(rest, std::cout, std::cerr);
}
