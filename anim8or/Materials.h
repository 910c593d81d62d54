// Materials and textures as the file gives them.
#pragma once
#include <cstdint>
#include <string>

#include "anim8or/TextureImage.h"

class TTexture;

struct TRgb {
  uint8_t R = 0, G = 0, B = 0;
};

// One colour channel of a surface. BlendMode: 0 decal, 1 darken, 2 lighten.
// AlphaMode: 0 none, 1 layer, 2 final.
struct TMaterialDef {
  TRgb Rgb;
  float Factor = 0;
  std::string TextureName;
  TTexture* Texture = nullptr;  // reference: the texture TextureName names, or none
  uint8_t BlendMode = 0;
  uint8_t AlphaMode = 0;
};

struct TSurface {
  TRgb Rgb;
  bool LockAmbiantDiffuse = false;
  TMaterialDef Ambiant, Diffuse, Specular, Emissive;
  int32_t Alpha = 0;
  float Brilliance = 0, Phong = 0, PhongSize = 0;
};

class TTexture {
 public:
  std::string Name;
  bool Invert = false;
  std::string FileName;
  std::string ImagePath;  // the image file FileName names, found when the file loads; "" when none
  TTextureImage Image;    // decoded and uploaded on first draw
};

class TMaterial {
 public:
  std::string Name;
  TSurface Surface;
};
