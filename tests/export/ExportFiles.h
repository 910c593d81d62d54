// What the export tests share: the corpus's files, small texts, conversions and the
// Khronos validator.
#pragma once
#include <tiny_gltf.h>

#include <memory>
#include <string>
#include <vector>

#include "export/GltfExport.h"
#include "morvel/Scene.h"
#include "tests/support/TestFiles.h"

// The names of the files in folder, sorted.
std::vector<std::string> FilesIn(const std::string& folder);

// Every .an8 file of the corpus and its models folder, sorted; empty without a corpus.
std::vector<std::string> CorpusFiles();
// The loaded scene of a corpus file, or none when it is not there or does not load.
std::unique_ptr<morvel::Scene> LoadCorpusFile(const std::string& name);

// Writes text as scene.an8 in folder and returns its path.
std::string WriteText(const std::string& text, const TTempDir& folder);
// Loads text written so; fails the test when it does not load.
std::unique_ptr<morvel::Scene> LoadText(const std::string& text, const TTempDir& folder);

// The scene converted to a .glb and read back; fails the test when either step fails.
tinygltf::Model ConvertAndRead(morvel::Scene& scene, const morvel::ExportOptions& options = {},
                               std::vector<std::string>* warnings = nullptr);

// Runs the Khronos glTF-Validator over the files: 0 when none has an error, 77 when the
// validator (or node) is missing, else 1; the errors go to stderr.
int ValidateGltf(const std::vector<std::string>& files);
