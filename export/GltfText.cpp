/*
 * Repairs names for glTF's UTF-8 JSON. A name that already decodes as strict UTF-8 is kept.
 * Otherwise each byte of 0x80 or above is re-encoded as the two-byte UTF-8 form of the same
 * Latin-1 code point. MakeNamesUtf8 applies this to every item's name in eight of the model's
 * lists.
 */
#include "export/GltfText.h"

#include <tiny_gltf.h>

#include <cstdint>

namespace morvel {
namespace {
// The length of the UTF-8 sequence at text[i], or 0 when none starts there.
size_t SequenceLength(const std::string& text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  const uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  size_t n = 0;
  uint32_t code = 0;
  // C0, C1, F5 to FF and lone continuation bytes 80 to BF start no sequence.
  if (lead >= 0xC2 && lead <= 0xDF) n = 2, code = lead & 0x1F;
  else if (lead >= 0xE0 && lead <= 0xEF) n = 3, code = lead & 0x0F;
  else if (lead >= 0xF0 && lead <= 0xF4) n = 4, code = lead & 0x07;
  else return 0;
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
  const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  // For example, E0 80 80 decodes to 0, which is below 0x800, so it is rejected as overlong.
  if (code < least[n] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return n;
}

bool IsUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = SequenceLength(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

template <typename List>
void FixNames(List& list) {
  for (auto& item : list) item.name = Utf8Text(item.name);
}
}  // namespace

std::string Utf8Text(const std::string& text) {
  if (IsUtf8(text)) return text;
  std::string utf8;
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // For example, 0xE9 becomes C3 A9: the top two bits go into the lead byte and the low six
      // into the continuation byte.
      utf8 += static_cast<char>(0xC0 | byte >> 6);
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

void MakeNamesUtf8(tinygltf::Model& model) {
  FixNames(model.nodes);
  FixNames(model.meshes);
  FixNames(model.materials);
  FixNames(model.textures);
  FixNames(model.images);
  FixNames(model.skins);
  FixNames(model.scenes);
  FixNames(model.animations);
}

}  // namespace morvel
