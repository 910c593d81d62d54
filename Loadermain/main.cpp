// morvelview: one window showing the .an8 files named on the command line or dropped on
// it.
#include <GLFW/glfw3.h>

#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "GLContexts/FloatingPoint.h"
#include "Loadermain/GlfwWindow.h"
#include "Loadermain/HelpText.h"
#include "Loadermain/MainForm.h"

namespace {
// Ends with a heading; main prints the help lines after it, each indented two spaces.
const char* const Usage =
    "Usage: morvelview [FILE.an8]...\n"
    "Shows Anim8or .an8 files in a window, the first one named first; n and p go through\n"
    "the others. Without a file the window starts empty. Drop an .an8 file on the window to\n"
    "open it.\n"
    "\n"
    "Keys and mouse:\n";

// A failed FormCreate is reported but does not end the program: the window is still attached,
// shown and run, and FormClose runs once the window's loop returns.
int RunViewer(const std::vector<std::string>& files) {
  TGlfwWindow window;
  TForm1 form(window);
  try {
    form.FormCreate();
  } catch (const std::exception& e) {
    // The window opens all the same; without a context it shows nothing and takes no files.
    std::cerr << "morvelview: " << e.what() << "\n";
  }
  window.Attach(form);
  window.Show();
  if (!files.empty()) window.Open(files);
  window.Run();
  form.FormClose();
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  SetupFloatingPoint();
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Help is printed and the program ends before any window opens; every other argument, dashed
    // or not, is kept as a file name.
    if (arg == "--help" || arg == "-h") {
      std::cout << Usage;
      for (const char* line : HelpLines) std::cout << "  " << line << "\n";
      return 0;
    }
    files.emplace_back(arg);
  }

  // Without GLFW nothing can be shown, so its reason, when it gives one, is printed and the exit
  // code is 1.
  if (!glfwInit()) {
    const char* why = nullptr;
    glfwGetError(&why);
    std::cerr << "morvelview: cannot open a window: " << (why ? why : "unknown reason") << "\n";
    return 1;
  }
  // Stays 1 when RunViewer throws; glfwTerminate runs either way.
  int result = 1;
  try {
    result = RunViewer(files);
  } catch (const std::exception& e) {
    std::cerr << "morvelview: " << e.what() << "\n";
  }
  glfwTerminate();
  return result;
}
