// Writing a picture as a PNG file that is either whole or not there at all.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes width x height RGBA bytes (top row first) as a PNG at path. The bytes go to a new
// file in the same folder, which replaces path only once it is complete and flushed; on
// any failure that file is removed and path is left as it was. Raises std::runtime_error
// with the reason.
void WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
