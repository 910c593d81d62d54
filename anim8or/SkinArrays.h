// Checks on the shared skin arrays of a loaded file.
#pragma once

class TAni8File;

// Raises unless the vertex numbers first to first + count - 1 index all three skin arrays
// (Vertices, Normals, Weights).
void RequireSkinRange(const TAni8File& file, int first, int count);
