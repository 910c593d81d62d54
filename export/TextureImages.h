// Texture image files as glTF takes them.
#pragma once
#include <string>
#include <vector>

namespace morvel {

struct GltfImage {
  std::vector<unsigned char> Bytes;
  std::string MimeType;   // image/png or image/jpeg
  std::string Extension;  // .png or .jpg
};

// Reads the image file at path: PNG and JPEG files as they are, any other format that
// stb_image reads (BMP, TGA, GIF, ...) converted to PNG. False, with the reason in why,
// when the file cannot be read or is no image.
bool ReadGltfImage(const std::string& path, GltfImage& image, std::string& why);

}  // namespace morvel
