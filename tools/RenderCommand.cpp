// morvel render FILE.an8 OUT.png [--size WxH] [--show WHAT] [--frame N]: a picture of what
// the viewer shows on opening the file, framed as the viewer frames it, drawn in a headless
// EGL context, so no display is needed (thumbnailers run without one).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "GLContexts/FramedDrawing.h"
#include "GLContexts/HeadlessContext.h"
#include "morvel/Scene.h"
#include "tools/Command.h"
#include "tools/InfoText.h"
#include "tools/PngFile.h"

namespace {
// The largest side allowed, enforced by ParseSize and quoted in its usage error.
constexpr int kMaxSide = 8192;

// Accepts only when from_chars consumes the whole text: "12" passes, while "12px", "", " 12" and
// numbers that overflow int fail.
bool ParseInt(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end;
}

// "WxH", or "N" for a square (as thumbnailers ask).
bool ParseSize(std::string_view text, int& width, int& height) {
  // Without an 'x', one number fills both sides, so "256" gives 256x256. Otherwise the text splits
  // at the first 'x', so "640x480x2" fails on "480x2". Width and height may already be written on
  // failure, but ParseArguments then abandons the request.
  const size_t x = text.find('x');
  const bool ok = x == std::string_view::npos
                      ? ParseInt(text, width) && ParseInt(text, height)
                      : ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height);
  return ok && width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

struct TRenderRequest {
  std::string Input, Output;
  // Defaults when --size is absent; Show and Frame stay empty, so the scene keeps what it shows on
  // opening.
  int Width = 512, Height = 512;
  std::optional<std::string> Show;
  std::optional<int> Frame;
};

// Reads the arguments into request; false with the reason in why when they make none.
bool ParseArguments(std::span<const std::string> args, TRenderRequest& request, std::string& why) {
  std::vector<std::string> files;
  // After "--", every later argument counts as a file, even one that starts with '-'.
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--size" || arg == "--show" || arg == "--frame")) {
      if (i + 1 == args.size()) {
        why = arg + " needs a value";
        return false;
      }
      // Advancing i consumes the value, so it is never taken as a file or an option.
      const std::string& value = args[++i];
      int frame = 0;
      if (arg == "--show") {
        request.Show = value;
      } else if (arg == "--frame") {
        if (!ParseInt(value, frame)) {
          why = "--frame takes a whole number, not '" + value + "'";
          return false;
        }
        request.Frame = frame;
      } else if (!ParseSize(value, request.Width, request.Height)) {
        why = "--size takes WxH or N, each from 1 to " + std::to_string(kMaxSide) + ", not '" + value + "'";
        return false;
      }
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      why = "unknown option '" + arg + "'";
      return false;
    } else {
      files.push_back(arg);
    }
  }
  // Exactly two positional arguments: the first is read and the second is written.
  if (files.size() != 2) {
    why = "give one .an8 file and one .png file";
    return false;
  }
  request.Input = files[0];
  request.Output = files[1];
  return true;
}

// The picture, top row first.
std::vector<uint8_t> Picture(const morvel::Scene& scene, int width, int height) {
  THeadlessContext surface(width, height);
  if (!surface.Ok()) throw std::runtime_error("no headless OpenGL: " + surface.Error());
  TGLContext context(0.1, 1000, TFraming::FieldOfView);
  context.CreateContext(&surface, width, height);
  TFraming framing;
  // The aspect ratio is computed in double: 640x480 gives 1.333, not the integer 1.
  FitFramed(framing, &scene, static_cast<double>(width) / height);
  DrawFramed(context, framing, TFraming::DefaultTurn(), &scene);
  // The rows are reversed into topDown: with height 4, row 0 of topDown takes row 3 of bottomUp,
  // each row being width * 4 bytes.
  const std::vector<uint8_t> bottomUp = surface.ReadPixels();
  std::vector<uint8_t> topDown(bottomUp.size());
  const size_t row = static_cast<size_t>(width) * 4;
  for (size_t y = 0; y < static_cast<size_t>(height); ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(height) - 1 - y) * row), row,
                topDown.begin() + static_cast<std::ptrdiff_t>(y * row));
  return topDown;
}

int RunRender(std::span<const std::string> args, std::ostream&, std::ostream& err) {
  TRenderRequest request;
  std::string why;
  if (!ParseArguments(args, request, why)) {
    err << "morvel render: " << why << "; 'morvel render --help' says more\n";
    return kExitUsage;
  }
  // A load failure is reported with its place through FailureLine and returns 1 before anything is
  // drawn.
  morvel::LoadResult loaded = morvel::Load(request.Input);
  if (!loaded) {
    err << FailureLine(request.Input, loaded.Error) << '\n';
    return kExitFailure;
  }
  morvel::Scene& scene = *loaded.Scene;
  morvel::Error error;
  // Show runs before SetFrame, so --frame applies to whatever --show picked; the requested name is
  // appended to the error line.
  if (request.Show && !scene.Show(*request.Show, &error)) {
    err << FailureLine(request.Input, error) << " ('" << *request.Show << "')\n";
    return kExitFailure;
  }
  if (request.Frame && !scene.SetFrame(*request.Frame, &error)) {
    err << FailureLine(request.Input, error) << '\n';
    return kExitFailure;
  }
  // Exceptions from the headless context, the encoding or the file writing all become exit status
  // 1.
  try {
    WritePng(request.Output, request.Width, request.Height, Picture(scene, request.Width, request.Height));
  } catch (const std::exception& e) {
    err << "morvel render: " << e.what() << '\n';
    return kExitFailure;
  }
  return 0;
}
}  // namespace

// The entry the dispatcher looks up: its name, a one-line summary, the text printed for --help,
// and the function run with the remaining arguments.
const TCommand RenderCommand = {
    "render",
    "draw a file as the viewer frames it and write a PNG, without a display",
    "Usage: morvel render FILE.an8 OUT.png [--size WxH] [--show WHAT] [--frame N]\n\n"
    "Draws what the viewer shows on opening FILE.an8, framed as the viewer frames it, and\n"
    "writes it to OUT.png. Needs no display: it draws in a headless EGL context.\n\n"
    "Options:\n"
    "  --size WxH    the picture's size in pixels, or N for N x N (default 512x512;\n"
    "                at most 8192 each way)\n"
    "  --show WHAT   the object, figure, sequence or scene of that name instead\n"
    "  --frame N     the frame of the sequence shown (default 0)\n"
    "  --help        print this text\n\n"
    "OUT.png is written whole or not at all: a failure leaves it as it was.\n"
    "Exit status: 0 when the picture was written, 1 when the file or the drawing failed,\n"
    "2 for a usage error.\n",
    RunRender,
};
