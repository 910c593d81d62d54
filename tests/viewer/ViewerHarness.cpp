/*
 * Helpers for the viewer tests: they read and compare OpenGL matrices, and load the cube scene
 * from the source tree, optionally resized by rewriting its scale line.
 */
#include "tests/viewer/ViewerHarness.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/TestFiles.h"

TMatrix4 ReadMatrix(unsigned which) {
  TMatrix4 m;
  // glGetFloatv fills all 16 floats in OpenGL's column-major order.
  glGetFloatv(which, m.m);
  return m;
}

void ExpectMatrixNear(const TMatrix4& a, const TMatrix4& b, float tolerance) {
  for (int k = 0; k < 16; ++k) EXPECT_NEAR(a.m[k], b.m[k], tolerance) << "element " << k;
}

std::string CubeScene() {
  std::ifstream in(SourcePath("tests/viewer/cube.an8"), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string CubeScene(float size) {
  std::string text = CubeScene();
  const std::string scale = "scale { 200 200 200 }";
  const std::string value = std::to_string(size);
  // Only the first exact match is replaced. std::to_string writes six decimals, so size 50 gives
  // "scale { 50.000000 50.000000 50.000000 }". If the text lacks that line, find returns npos and
  // replace throws std::out_of_range.
  text.replace(text.find(scale), scale.size(), "scale { " + value + " " + value + " " + value + " }");
  return text;
}
