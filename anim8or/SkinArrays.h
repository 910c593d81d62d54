// Checks on the shared skin arrays of a loaded file, and their texture coordinates.
#pragma once

class TAni8File;
class TFigure;

// Raises unless the vertex numbers first to first + count - 1 index all three skin arrays
// (Vertices, Normals, Weights).
void RequireSkinRange(const TAni8File& file, int first, int count);
// Fills file.TexCoords for figure, whose skin arrays file holds: each component's own
// texture coordinates at its vertices' places, zero for components without any; left
// empty when no component of the figure has any.
void FillSkinTexCoords(TAni8File& file, const TFigure& figure);
