/*
 * Runs the built morvel program through the shell, passing each argument single-quoted and sending
 * standard output and error to two temporary files. It then reads both files back into a TToolRun
 * together with the exit status.
 */
#include "tests/tools/ToolRunner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TestFiles.h"

namespace {
std::string ShellQuoted(const std::string& s) {
  std::string quoted = "'";
  // Each single quote becomes '\'' (close the quote, add an escaped quote, reopen), so it's
  // becomes 'it'\''s'.
  for (const char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

TToolRun RunMorvel(const std::vector<std::string>& args) {
  const TTempFile out(""), err("");
  std::string command = ShellQuoted(MORVEL_TOOL_PATH);
  for (const std::string& arg : args) command += ' ' + ShellQuoted(arg);
  command += " >" + ShellQuoted(out.Path()) + " 2>" + ShellQuoted(err.Path());
  const int status = std::system(command.c_str());
  TToolRun run;
  // If the program did not exit normally, for example because a signal killed it, Status is -1.
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = Contents(out.Path());
  run.Err = Contents(err.Path());
  return run;
}
