// The subcommands of the morvel program. Each lives in its own file, which defines its
// TCommand; the table in Command.cpp lists them.
#pragma once
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

struct TCommand {
  std::string_view Name;
  std::string_view Summary;  // one line for `morvel --help`
  std::string_view Help;     // the whole description: usage, arguments, options
  // Runs with the arguments after the subcommand's name; returns the exit status (0 for
  // success, 1 when any input failed, 2 for a usage error). Results go to out, messages
  // to err.
  int (*Run)(std::span<const std::string> args, std::ostream& out, std::ostream& err);
};

extern const TCommand InfoCommand;
extern const TCommand RenderCommand;
extern const TCommand ConvertCommand;
extern const TCommand HelpCommand;

// Every subcommand, in the order help lists them.
std::span<const TCommand* const> AllCommands();
// The subcommand of that name, or none.
const TCommand* FindCommand(std::string_view name);
// What `morvel --help` prints: the program's usage and each subcommand's summary.
void PrintOverview(std::ostream& out);

// Exit statuses shared by the subcommands.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
