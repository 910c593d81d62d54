/*
 * Decodes texture image files into RGBA rows through stb_image and refuses sides past
 * kMaxTextureSide. On destruction, a texture deletes its uploads that belong to the context
 * current at that moment. CurrentGLContext gives the handle that uploads are keyed by.
 */
#include "anim8or/TextureImage.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glx.h>
#include <stb_image.h>

#include <algorithm>
#include <memory>

void DecodeTextureImage(const std::string& path, bool invert, TTextureImage& image) {
  // The result is reset before any early return, so a failed decode leaves Decoded set, Rgba empty
  // and both sides zero.
  image.Decoded = true;
  image.Rgba.clear();
  image.Width = image.Height = 0;
  if (path.empty()) return;
  int width = 0, height = 0, channels = 0;
  // The size first, so that a huge image is refused before memory is taken for it.
  if (!stbi_info(path.c_str(), &width, &height, &channels)) return;
  if (width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide) return;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(path.c_str(), &width, &height, &channels, 4),
                                                   stbi_image_free);
  // The sides the load reports are checked again before they size the buffer, which at most is
  // 8192 by 8192 by 4, or 268,435,456 bytes.
  if (!pixels || width < 1 || height < 1 || width > kMaxTextureSide || height > kMaxTextureSide) return;
  const size_t row = static_cast<size_t>(width) * 4;
  image.Rgba.resize(row * static_cast<size_t>(height));
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    // stb_image gives the top row first, so without invert output row y takes file row height-1-y:
    // for height 3, row 0 takes row 2.
    const size_t from = invert ? y : static_cast<size_t>(height) - 1 - y;
    std::copy_n(pixels.get() + from * row, row, image.Rgba.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  image.Width = width;
  image.Height = height;
}

TTextureImage::~TTextureImage() {
  // The context is looked up only when there are uploads; with no context current, nothing is
  // deleted.
  const void* context = Uploads.empty() ? nullptr : CurrentGLContext();
  for (const auto& [owner, name] : Uploads)
    if (context && owner == context) glDeleteTextures(1, &name);
}

const void* CurrentGLContext() {
  if (const EGLContext egl = eglGetCurrentContext(); egl != EGL_NO_CONTEXT) return egl;
  return glXGetCurrentContext();
}
