/*
 * Builds small .an8 texts for the scene tests and loads them. PointsObject, Row, SequenceText and
 * ConstantAngle return chunks that tests join with +. LoadScene and Loads give the joined text to
 * a TTempFile and read it from its path: LoadScene through the TAni8File constructor, and Loads
 * through an8Load.
 */
#include "tests/scene/FigureTexts.h"

#include <sstream>

#include "morvel.h"
#include "tests/support/TestFiles.h"

std::string PointsObject(const std::string& name, const std::vector<TVector3>& points) {
  std::ostringstream text;
  text << "object { \"" << name << "\" mesh { points {";
  // Each point becomes " (x y z)" in default stream format, so Row(2) gives " (0 0 0) (1 0 0)".
  for (const TVector3& p : points) text << " (" << p.x << ' ' << p.y << ' ' << p.z << ')';
  text << " } } }\n";
  return text.str();
}

std::vector<TVector3> Row(int n) {
  std::vector<TVector3> points;
  for (int i = 0; i < n; ++i) points.push_back(TVector3{float(i), 0, 0});
  return points;
}

std::string SequenceText(const std::string& jointAngles, const std::string& figure) {
  // The frame count is fixed at 10, and jointAngles goes in unchanged, so "" gives a sequence with
  // no joint angles.
  return "sequence { \"s\" figure { \"" + figure + "\" } frames { 10 }\n" + jointAngles + "}\n";
}

std::string ConstantAngle(const std::string& bone, const std::string& axis, float value) {
  std::ostringstream text;
  text << "jointangle { \"" << bone << "\" \"" << axis << "\" track { floatkey { 0 " << value << " } } }\n";
  return text.str();
}

std::unique_ptr<TAni8File> LoadScene(const std::string& text) {
  TTempFile file(text);
  // The scene is built while the TTempFile is still in scope, before it is destroyed at return.
  return std::make_unique<TAni8File>(file.Path());
}

bool Loads(const std::string& text) {
  TTempFile file(text);
  An8Scene scene = an8Load(file.Path().c_str());
  an8Release(scene);
  return scene != nullptr;
}
