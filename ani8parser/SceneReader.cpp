// Environment and scene chunks: the frame rate, and the objects and figures a scene places.
#include "ani8parser/Ani8Parser.h"

// environment { framerate { n } and any other chunk, passed over }
// A rate of 0 would give frames no duration: the default stays then.
void TAni8Parser::ReadEnvironment(TAni8File& file) {
  Expect("{");
  while (NextKeyword()) {
    if (Keyword == "framerate") {
      const int32_t rate = ReadIntBlock();
      if (rate > 0) file.FrameRate = static_cast<float>(rate);
    } else {
      SkipBlock();
    }
  }
  Expect("}");
}

// scene { "name" frames { n } objectelement figureelement and any other chunk, passed over }
std::unique_ptr<TScene> TAni8Parser::ReadScene() {
  Expect("{");
  auto scene = std::make_unique<TScene>();
  scene->Name = ReadString();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "frames") scene->Frames = ReadIntBlock();
    else if (k == "objectelement") scene->Elements.Add(ReadSceneElement(TSceneElement::TKind::Object));
    else if (k == "figureelement") scene->Elements.Add(ReadSceneElement(TSceneElement::TKind::Figure));
    else SkipBlock();
  }
  Expect("}");
  return scene;
}

// objectelement|figureelement { "element" "target" loc { (p) } orientation { (q) }
//                               scale { s } and any other chunk, passed over }
std::unique_ptr<TSceneElement> TAni8Parser::ReadSceneElement(TSceneElement::TKind kind) {
  Expect("{");
  auto element = std::make_unique<TSceneElement>();
  element->Kind = kind;
  element->Name = ReadString();
  element->TargetName = ReadString();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "loc") ReadPointBlock(element->Location);
    else if (k == "orientation") ReadQuaternionBlock(element->Orientation);
    else if (k == "scale") element->Scale = ReadFloatBlock();
    else SkipBlock();
  }
  Expect("}");
  return element;
}
