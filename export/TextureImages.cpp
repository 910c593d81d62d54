/*
 * Loads a texture file as bytes that glTF can hold. PNG and JPEG files, recognised by their
 * signatures, pass through unchanged. Any other file is decoded by stb_image and re-encoded as PNG
 * in memory. On failure, image is left untouched and why gets a one-line reason.
 */
#include "export/TextureImages.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace morvel {
namespace {
bool StartsWith(const std::vector<unsigned char>& bytes, const char* magic, size_t size) {
  return bytes.size() >= size && std::memcmp(bytes.data(), magic, size) == 0;
}

// Callback for stbi_write_png_to_func that appends each chunk it writes to the vector passed as
// context.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  const auto* first = static_cast<const unsigned char*>(data);
  out->insert(out->end(), first, first + size);
}
}  // namespace

bool ReadGltfImage(const std::string& path, GltfImage& image, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    why = "cannot open " + path;
    return false;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8)) {
    image = {std::move(bytes), "image/png", ".png"};
    return true;
  }
  if (StartsWith(bytes, "\xff\xd8\xff", 3)) {
    image = {std::move(bytes), "image/jpeg", ".jpg"};
    return true;
  }
  // stbi_load_from_memory takes an int length, so larger files are refused before the cast.
  if (bytes.size() > size_t(INT_MAX)) {
    why = path + " is too large";
    return false;
  }
  int width = 0, height = 0, channels = 0;
  // Requesting 0 channels keeps the file's own channel count for the PNG writer. unique_ptr frees
  // the pixels on every path.
  const std::unique_ptr<unsigned char, void (*)(void*)> pixels(
      stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 0),
      stbi_image_free);
  if (!pixels) {
    why = path + " is no image this converter reads";
    return false;
  }
  std::vector<unsigned char> png;
  // A stride of 0 makes the writer use width times channels.
  if (!stbi_write_png_to_func(AppendBytes, &png, width, height, channels, pixels.get(), 0)) {
    why = "cannot convert " + path + " to PNG";
    return false;
  }
  image = {std::move(png), "image/png", ".png"};
  return true;
}

}  // namespace morvel
