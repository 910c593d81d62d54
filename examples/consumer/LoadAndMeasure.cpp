// Loads an .an8 file, prints why it cannot be loaded or the bounds of what it shows, then
// poses the middle frame of its animation and measures again.
#include <morvel/Scene.h>

#include <iostream>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: load_and_measure FILE.an8\n";
    return 2;
  }
  morvel::LoadResult result = morvel::Load(argv[1]);
  if (!result) {
    const morvel::Error& why = result.Error;  // Kind, Message, Line, Column, Name
    std::cerr << argv[1] << ':' << why.Line << ':' << why.Column << ": " << why.Message << '\n';
    return 1;
  }
  morvel::Scene& scene = *result.Scene;
  morvel::Bounds box = scene.GetBounds();
  std::cout << "shown: " << scene.GetShown().Name << ", " << scene.FrameCount() << " frames\n"
            << "bounds: (" << box.Min.X << ' ' << box.Min.Y << ' ' << box.Min.Z << ") to (" << box.Max.X << ' '
            << box.Max.Y << ' ' << box.Max.Z << ")\n";

  scene.SetFrame(scene.FrameCount() / 2);  // poses the shown sequence; any frame will do
  box = scene.GetBounds();
  std::cout << "frame " << scene.Frame() << ": size " << box.Size() << '\n';
  // With an OpenGL context current: scene.Draw();
  return 0;
}
