// Finding the image file a texture chunk names. Files written on Windows give paths with
// escaped backslashes, often absolute paths of the machine that wrote them (C:\Users\...,
// or Z:\home\... under Wine); the images, when shipped at all, lie beside the .an8 file.
#pragma once
#include <string>
#include <string_view>

// The path as the modeller meant it: the string's escapes undone ("\\" gives "\", "\""
// gives ").
std::string UnescapedTexturePath(std::string_view written);

// The regular file that the written path (still escaped, as read) names for the .an8 file
// at an8Path, or "" when there is none. Backslashes count as slashes. Tried in order: a
// relative path from the .an8 file's folder; an absolute Unix path as it is; a Z: path as
// the Unix path under it (Wine's mapping); last, the base name beside the .an8 file.
std::string FindTextureImage(std::string_view written, const std::string& an8Path);
