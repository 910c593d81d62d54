// What the export tests share: a temporary folder, the corpus's files, conversions and the
// Khronos validator.
#pragma once
#include <tiny_gltf.h>

#include <memory>
#include <string>
#include <vector>

#include "export/GltfExport.h"
#include "morvel/Scene.h"

// A fresh folder, removed with its content when the object goes.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;
  std::string operator/(const std::string& name) const { return Path + "/" + name; }
  // The names of the files in it, sorted.
  std::vector<std::string> Files() const;

  std::string Path;
};

// Every .an8 file of the corpus and its models folder, sorted; empty without a corpus.
std::vector<std::string> CorpusFiles();
// The loaded scene of a corpus file, or none when it is not there or does not load.
std::unique_ptr<morvel::Scene> LoadCorpusFile(const std::string& name);
// Writes text as folder/scene.an8 and returns that path.
std::string WriteText(const std::string& text, const std::string& folder);
// Loads text written so; fails the test when it does not load.
std::unique_ptr<morvel::Scene> LoadText(const std::string& text, const std::string& folder);

// The scene converted to a .glb and read back; fails the test when either step fails.
tinygltf::Model ConvertAndRead(morvel::Scene& scene, const morvel::ExportOptions& options = {},
                               std::vector<std::string>* warnings = nullptr);

// Runs the Khronos glTF-Validator over the files: 0 when none has an error, 77 when the
// validator (or node) is missing, else 1; the errors go to stderr.
int ValidateGltf(const std::vector<std::string>& files);
