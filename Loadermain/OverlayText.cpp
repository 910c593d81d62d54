/*
 * Writes lines of text over the picture already drawn. Each call saves the OpenGL state it touches
 * and switches to a projection measured in the font's own pixels. It lays a translucent dark panel
 * behind all the lines, has stb_easy_font turn each line into quads in a scratch buffer, and draws
 * them from it as a vertex array. It then restores the state in reverse order. Printable blanks
 * out bytes outside printable ASCII before any line is measured or drawn.
 */
#include "Loadermain/OverlayText.h"

#include <GL/gl.h>
#include <stb_easy_font.h>

#include <algorithm>

namespace {
constexpr int CellHeight = 12;  // stb_easy_font's line height in its own pixels
constexpr int Margin = 6;
// stb_easy_font writes at most 4 vertices of 16 bytes for each of a glyph's segments; 300
// bytes a character leaves room for the busiest glyph.
constexpr size_t BytesPerCharacter = 300;

std::string Printable(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c < 32 || c > 126) c = ' ';
  return out;
}

void DrawPanel(float left, float top, float right, float bottom) {
  glColor4f(0, 0, 0, 0.55f);
  glBegin(GL_QUADS);
  glVertex2f(left, top);
  glVertex2f(left, bottom);
  glVertex2f(right, bottom);
  glVertex2f(right, top);
  glEnd();
}
}  // namespace

int TextLineHeight(int scale) { return CellHeight * scale; }

void DrawOverlayText(int width, int height, const std::vector<std::string>& lines, TTextPlace place,
                     TTextColour colour, int scale, int rowsAbove) {
  if (lines.empty() || width <= 0 || height <= 0) return;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TRANSFORM_BIT | GL_POLYGON_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Window pixels, y down, in units of the font's own pixels.
  glOrtho(0, static_cast<double>(width) / scale, static_cast<double>(height) / scale, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();

  const float rows = static_cast<float>(lines.size());
  const float windowRows = static_cast<float>(height) / static_cast<float>(scale);
  const float margin = static_cast<float>(Margin);
  const float cell = static_cast<float>(CellHeight);
  // Top counts down from the window's top, while Bottom puts the last line's foot a margin above
  // the bottom. At height 600 and scale 2 there are 300 font rows, so three Bottom lines start at
  // 300 - 6 - 36 = 258, and Top with rowsAbove 1 starts at 6 + 12 = 18.
  const float top = place == TTextPlace::Top ? margin + static_cast<float>(rowsAbove) * cell
                                             : windowRows - margin - (rows + static_cast<float>(rowsAbove)) * cell;
  float widest = 0;
  std::vector<std::string> texts;
  for (const std::string& line : lines) {
    texts.push_back(Printable(line));
    widest = std::max(widest, static_cast<float>(stb_easy_font_width(texts.back().data())));
  }
  DrawPanel(margin - 3, top - 3, margin + widest + 3, top + rows * cell);

  glColor4f(colour.R, colour.G, colour.B, 1);
  glEnableClientState(GL_VERTEX_ARRAY);
  std::vector<char> buffer;
  for (size_t i = 0; i < texts.size(); ++i) {
    // The buffer is sized afresh for each line, by its length, so stb_easy_font has room for every
    // glyph. The 16-byte stride below reads x and y from each of its vertices.
    buffer.assign(texts[i].size() * BytesPerCharacter + 64, 0);
    const int quads = stb_easy_font_print(margin, top + static_cast<float>(i) * cell, texts[i].data(), nullptr,
                                          buffer.data(), static_cast<int>(buffer.size()));
    glVertexPointer(2, GL_FLOAT, 16, buffer.data());
    glDrawArrays(GL_QUADS, 0, quads * 4);
  }

  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopClientAttrib();
  glPopAttrib();
}
