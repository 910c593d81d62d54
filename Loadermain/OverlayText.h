// Lines of text over the picture, drawn with stb_easy_font in fixed-function OpenGL on a
// translucent dark panel. Printable ASCII only; other bytes show as spaces.
#pragma once
#include <string>
#include <vector>

enum class TTextPlace { Top, Bottom };

struct TTextColour {
  float R = 1, G = 1, B = 1;
};

// Pixels a character cell takes at the given scale: the font's 6 x 12 grid.
int TextLineHeight(int scale);

// Draws lines from the top-left or bottom-left corner of a width x height window, offset
// by rowsAbove lines of this size towards the middle, each scale times the font's size.
// Sets its own projection; every OpenGL state it touches (matrices, depth test, lighting,
// culling, texturing, blending, colour, vertex array) is as before afterwards.
void DrawOverlayText(int width, int height, const std::vector<std::string>& lines, TTextPlace place,
                     TTextColour colour, int scale, int rowsAbove = 0);
