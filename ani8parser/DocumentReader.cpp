// The top level of a file and its header.
#include "ani8parser/Ani8Parser.h"

// document = { "header" header | "description" {..} | "material" material
//            | "environment" environment | "texture" texture | "object" object
//            | "figure" figure | "sequence" sequence | "scene" scene }
// The document ends at the first character that cannot begin a keyword.
void TAni8Parser::ReadDocument(TAni8File& file) {
  if (!HasLines()) return;
  Rewind();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "header") ReadHeader();
    else if (k == "description") SkipBlock();
    else if (k == "material") file.Materials.Add(ReadMaterial());
    else if (k == "environment") ReadEnvironment(file);
    else if (k == "texture") file.Textures.Add(ReadTexture());
    else if (k == "object") file.Objects.Add(ReadObject());
    else if (k == "figure") file.Figures.Add(ReadFigure());
    else if (k == "sequence") file.Sequences.Add(ReadSequence());
    else if (k == "scene") file.Scenes.Add(ReadScene());
    else ParseError();
  }
}

// header { version { "..." } build { "..." } }
void TAni8Parser::ReadHeader() {
  Expect("{");
  while (NextKeyword()) {
    if (Keyword == "version") Version = ReadStringBlock();
    else if (Keyword == "build") Build = ReadStringBlock();
    else ParseError();
  }
  Expect("}");
}
