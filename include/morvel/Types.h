// Small value types of the C++ API.
#pragma once
#include <string>
#include <string_view>

namespace morvel {

struct Vec2 {
  float U = 0, V = 0;
};

struct Vec3 {
  float X = 0, Y = 0, Z = 0;
};

// A turn as the file gives it: (X, Y, Z) axis scaled by sin(a/2), W = cos(a/2).
struct Quat {
  float X = 0, Y = 0, Z = 0, W = 1;
};

// Column-major 4x4 (element of row r and column c at M[4c + r]), as OpenGL stores it.
struct Mat4 {
  float M[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// An axis-aligned box; Empty when nothing was measured (Min and Max are then zero).
struct Bounds {
  Vec3 Min, Max;
  bool Empty = true;
  Vec3 Center() const;
  // The length of the box's diagonal.
  float Size() const;
};

// Why something failed.
enum class ErrorKind {
  None,
  Io,          // the file cannot be opened or read, or is not a regular file
  Parse,       // the text is not in the format; Line and Column say where
  Unresolved,  // a name resolves to nothing; Name says which
  Limit,       // a bound that protects the load was exceeded
  Invalid,     // anything else the file holds that cannot be used
};

struct Error {
  ErrorKind Kind = ErrorKind::None;
  std::string Message;  // one line, for people
  int Line = 0;         // 1-based, 0 when there is none
  int Column = 0;
  std::string Name;     // the name that resolved to nothing (Unresolved only)
};

// The kind in lower case, for messages and JSON: "none", "io", "parse", "unresolved",
// "limit", "invalid".
std::string_view KindName(ErrorKind kind);

}  // namespace morvel
