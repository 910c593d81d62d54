// Texture and material chunks.
#include "ani8parser/Ani8Parser.h"

const char* const BlendModeNames[3] = {"decal", "darken", "lighten"};
const char* const AlphaModeNames[3] = {"none", "layer", "final"};

// texture { "name" invert { int } file { "path" } }
std::unique_ptr<TTexture> TAni8Parser::ReadTexture() {
  Expect("{");
  auto texture = std::make_unique<TTexture>();
  texture->Name = ReadString();
  while (NextKeyword()) {
    if (Keyword == "invert") texture->Invert = ReadIntBlock() == 1;
    else if (Keyword == "file") texture->FileName = ReadStringBlock();
    else ParseError();
  }
  Expect("}");
  return texture;
}

// material { "name" surface {..} backsurface {..} }
std::unique_ptr<TMaterial> TAni8Parser::ReadMaterial() {
  Expect("{");
  auto material = std::make_unique<TMaterial>();
  material->Name = ReadString();
  while (NextKeyword()) {
    if (Keyword == "surface") ReadSurface(material->Surface);
    else if (Keyword == "backsurface") SkipBlock();
    else ParseError();
  }
  Expect("}");
  return material;
}

// surface { rgb lockambiantdiffuse ambiant diffuse specular emissive alpha brilliance
//           phong phongsize }
// The 1.00 spellings lockambientdiffuse and ambient mean the same as the older ones.
void TAni8Parser::ReadSurface(TSurface& surface) {
  Expect("{");
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "rgb") ReadRgb(surface.Rgb);
    else if (k == "lockambiantdiffuse" || k == "lockambientdiffuse") surface.LockAmbiantDiffuse = SkipBlock();
    else if (k == "ambiant" || k == "ambient") ReadColorParam(surface.Ambiant);
    else if (k == "diffuse") ReadColorParam(surface.Diffuse);
    else if (k == "specular") ReadColorParam(surface.Specular);
    else if (k == "emissive") ReadColorParam(surface.Emissive);
    else if (k == "alpha") surface.Alpha = ReadIntBlock();
    else if (k == "brilliance") surface.Brilliance = ReadFloatBlock();
    else if (k == "phong") surface.Phong = ReadFloatBlock();
    else if (k == "phongsize") surface.PhongSize = ReadFloatBlock();
    else ParseError();
  }
  Expect("}");
}

// ambiant|ambient|diffuse|specular|emissive { rgb factor texturename textureparams }
// Filled in place: a repeated chunk changes only the fields it names.
void TAni8Parser::ReadColorParam(TMaterialDef& def) {
  Expect("{");
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "rgb") ReadRgb(def.Rgb);
    else if (k == "factor") def.Factor = ReadFloatBlock();
    else if (k == "texturename") def.TextureName = ReadStringBlock();
    else if (k == "textureparams") ReadTextureParams(def);
    else ParseError();
  }
  Expect("}");
}

// textureparams { blendmode { word } alphamode { word } }
void TAni8Parser::ReadTextureParams(TMaterialDef& def) {
  Expect("{");
  while (NextKeyword()) {
    if (Keyword == "blendmode") def.BlendMode = ReadEnum(BlendModeNames);
    else if (Keyword == "alphamode") def.AlphaMode = ReadEnum(AlphaModeNames);
    else ParseError();
  }
  Expect("}");
}

// { word }: the index of word in names, searched from 2 down to 1; anything else is 0.
uint8_t TAni8Parser::ReadEnum(const char* const (&names)[3]) {
  Expect("{");
  if (!NextKeyword()) ParseError();
  uint8_t result = 0;
  for (uint8_t i = 2; i >= 1; --i)
    if (Keyword == names[i]) {
      result = i;
      break;
    }
  Expect("}");
  return result;
}

// rgb { r g b }, each kept modulo 256.
void TAni8Parser::ReadRgb(TRgb& rgb) {
  Expect("{");
  rgb.R = static_cast<uint8_t>(ReadInt() & 0xFF);
  rgb.G = static_cast<uint8_t>(ReadInt() & 0xFF);
  rgb.B = static_cast<uint8_t>(ReadInt() & 0xFF);
  Expect("}");
}
