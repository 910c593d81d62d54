// Running the built morvel program as a user would, capturing what it prints.
#pragma once
#include <string>
#include <vector>

struct TToolRun {
  int Status = -1;  // the exit status, -1 if the program did not exit normally
  std::string Out;
  std::string Err;
};

// Runs morvel with args (each passed as one argument, quoted for the shell).
TToolRun RunMorvel(const std::vector<std::string>& args);
