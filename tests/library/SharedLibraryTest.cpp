// The built libmorvel.so itself: what it exports and what loading it does.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <array>
#include <cfenv>
#include <cstdio>
#include <set>
#include <string>

// Lists the library's defined dynamic symbols with nm and takes the last space-separated field of
// each line as the name; any extra export fails the set comparison.
TEST(SharedLibrary, ExportsExactlyTheThreeFunctions) {
  const std::string command = "nm -D --defined-only '" + std::string(MORVEL_LIBRARY_PATH) + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> symbols;
  std::array<char, 512> line;
  while (fgets(line.data(), line.size(), pipe)) {
    std::string s(line.data());
    s.erase(s.find_last_not_of("\r\n") + 1);
    symbols.insert(s.substr(s.find_last_of(' ') + 1));
  }
  // A nonzero status means nm itself failed, so the empty or partial set is not trusted.
  ASSERT_EQ(pclose(pipe), 0);
  EXPECT_EQ(symbols, (std::set<std::string>{"an8Load", "an8Render", "an8Release"}));
}

TEST(SharedLibrary, LoadingMasksFloatingPointTraps) {
  // Divide-by-zero and invalid traps are enabled before loading; reading zero afterwards shows
  // that loading the library turned them off.
  feenableexcept(FE_DIVBYZERO | FE_INVALID);
  void* library = dlopen(MORVEL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  const int traps = fegetexcept();
  // Traps are cleared before any assertion so a failure leaves the rest of the run without them.
  fedisableexcept(FE_ALL_EXCEPT);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_EQ(traps, 0);
  dlclose(library);
}
