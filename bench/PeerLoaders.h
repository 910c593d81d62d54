// Other libraries loading the same mesh as an .obj file, the peers the load is compared
// with. Each is optional: built in only when the benchmark found it.
#pragma once
#include <string>

// Whether the library is built in.
bool HasTinyObjLoader();
bool HasAssimp();
// Loads the .obj file at path into the library's own scene and frees it; tells whether it
// loaded. False when the library is not built in.
bool LoadWithTinyObjLoader(const std::string& path);
bool LoadWithAssimp(const std::string& path);
