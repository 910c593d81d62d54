/*
 * Helpers for the export tests. They list and load the corpus found through CorpusDir, write a
 * text as a scene file and load it, convert a scene to an in-memory .glb and parse it back with
 * tinygltf, and run the validator script through node in a shell. Failures are reported with
 * non-fatal EXPECTs, so each helper still returns, possibly with an empty result, and the test
 * carries on.
 */
#include "tests/export/ExportFiles.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  // Only the file names are kept, not the full paths.
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> files;
  const std::string dir = CorpusDir();
  // With no corpus folder the list is empty, which callers treat as a reason to skip.
  if (dir.empty()) return files;
  for (const std::string& folder : {dir, dir + "/models"})
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".an8") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

std::unique_ptr<morvel::Scene> LoadCorpusFile(const std::string& name) {
  const std::string dir = CorpusDir();
  if (dir.empty()) return nullptr;
  return morvel::Load(dir + "/" + name).Scene;
}

std::string WriteText(const std::string& text, const TTempDir& folder) { return folder.Write("scene.an8", text); }

std::unique_ptr<morvel::Scene> LoadText(const std::string& text, const TTempDir& folder) {
  morvel::LoadResult result = morvel::Load(WriteText(text, folder));
  EXPECT_TRUE(result) << result.Error.Message;
  return std::move(result.Scene);
}

tinygltf::Model ConvertAndRead(morvel::Scene& scene, const morvel::ExportOptions& options,
                               std::vector<std::string>* warnings) {
  std::vector<unsigned char> glb;
  const morvel::ExportResult result = morvel::ExportGlb(scene, options, glb);
  EXPECT_TRUE(result) << result.Error.Message;
  if (warnings) *warnings = result.Warnings;
  tinygltf::Model model;
  tinygltf::TinyGLTF reader;
  std::string error, warning;
  // The buffer size is narrowed to unsigned, as the reader's signature takes it.
  EXPECT_TRUE(reader.LoadBinaryFromMemory(&model, &error, &warning, glb.data(), static_cast<unsigned>(glb.size())))
      << error;
  return model;
}

int ValidateGltf(const std::vector<std::string>& files) {
  // command -v exits non-zero when node is not on the path.
  if (std::system("command -v node >/dev/null 2>&1") != 0) return 77;
  std::string command = "node " + SourcePath("tests/export/validate.js");
  for (const std::string& file : files) command += " '" + file + "'";
  const int status = std::system(command.c_str());
  // A validator killed by a signal rather than exiting counts as failure, returning 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
