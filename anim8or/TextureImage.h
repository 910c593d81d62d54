// A texture's picture as OpenGL takes it, decoded from its image file on first draw, and
// the texture objects it was uploaded to, one per OpenGL context.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TTextureImage {
  TTextureImage() = default;
  // Deletes the uploads made in the context current now; those of other contexts go with
  // their contexts.
  ~TTextureImage();
  TTextureImage(const TTextureImage&) = delete;
  TTextureImage& operator=(const TTextureImage&) = delete;

  bool Decoded = false;  // decoding was tried (whether or not it worked)
  int Width = 0;
  int Height = 0;
  std::vector<uint8_t> Rgba;  // bottom row first; empty when the image could not be read
  // (context, texture name) of each upload; the context is the current one's handle.
  std::vector<std::pair<const void*, unsigned>> Uploads;
};

// Sides larger than this are not decoded: the image counts as unreadable.
constexpr int kMaxTextureSide = 8192;

// Decodes the image file at path (PNG, JPEG, BMP, TGA, ... as stb_image reads them) into
// image as RGBA, bottom row first so that texture coordinate v = 0 is the image's bottom,
// or top row first when invert is set. A path that is empty, missing, not an image or too
// large leaves Rgba empty. Marks image as decoded either way; never throws on bad files.
void DecodeTextureImage(const std::string& path, bool invert, TTextureImage& image);

// The handle of the OpenGL context current on this thread (EGL's, else GLX's), or none.
const void* CurrentGLContext();
