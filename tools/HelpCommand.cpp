// morvel help [SUBCOMMAND]
#include <ostream>

#include "tools/Command.h"

namespace {
// Without arguments it prints the overview, and with one name it prints that subcommand's Help.
// Anything else is a usage error with status 2.
int RunHelp(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    PrintOverview(out);
    return 0;
  }
  if (args.size() > 1) {
    err << "morvel help: one subcommand at a time\n";
    return kExitUsage;
  }
  // Names must match exactly, so "Help" or "conv" is reported as unknown.
  const TCommand* command = FindCommand(args[0]);
  if (!command) {
    err << "morvel help: unknown subcommand '" << args[0] << "'\n";
    return kExitUsage;
  }
  out << command->Help;
  return 0;
}
}  // namespace

const TCommand HelpCommand = {
    "help",
    "describe the program or one subcommand",
    "Usage: morvel help [SUBCOMMAND]\n\n"
    "Describes SUBCOMMAND, or without one lists every subcommand.\n",
    RunHelp,
};
