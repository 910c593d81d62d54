// Names as glTF takes them: its JSON is UTF-8, while .an8 files were written in the
// Windows code page of their day.
#pragma once
#include <string>

namespace tinygltf {
class Model;
}

namespace morvel {

// text itself when it is valid UTF-8, else its bytes read as Latin-1 and written as UTF-8.
std::string Utf8Text(const std::string& text);
// Makes every name in model (nodes, meshes, materials, textures, images, skins, scenes,
// animations) valid UTF-8 as Utf8Text does.
void MakeNamesUtf8(tinygltf::Model& model);

}  // namespace morvel
