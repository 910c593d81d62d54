/*
 * Holds the table of subcommands, finds one by name, and prints the program's usage with each
 * subcommand's summary in table order.
 */
#include <algorithm>
#include <ostream>

#include "tools/Command.h"

namespace {
// One line per subcommand.
const TCommand* const kCommands[] = {
    &InfoCommand,
    &RenderCommand,
    &ConvertCommand,
    &HelpCommand,
};
}  // namespace

std::span<const TCommand* const> AllCommands() { return kCommands; }

const TCommand* FindCommand(std::string_view name) {
  // The search is linear with an exact, case-sensitive comparison; the result is nullptr when no
  // name matches.
  for (const TCommand* command : kCommands)
    if (command->Name == name) return command;
  return nullptr;
}

void PrintOverview(std::ostream& out) {
  out << "morvel: look into Anim8or .an8 files.\n\n"
         "Usage: morvel SUBCOMMAND [ARGUMENTS]\n"
         "       morvel --help | --version\n\n"
         "Subcommands:\n";
  // Names are padded to the longest name plus two. With "convert" (7 characters) the longest,
  // "info" gets 5 spaces before its summary.
  size_t width = 0;
  for (const TCommand* command : kCommands) width = std::max(width, command->Name.size());
  for (const TCommand* command : kCommands)
    out << "  " << command->Name << std::string(width + 2 - command->Name.size(), ' ') << command->Summary << '\n';
  out << "\nRun 'morvel help SUBCOMMAND' or 'morvel SUBCOMMAND --help' for one subcommand.\n";
}
