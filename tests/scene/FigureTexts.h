// Small .an8 texts and loading helpers for the figure, weight and posing tests.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "anim8or/Ani8File.h"

// An object chunk holding one mesh with the given points and no faces.
std::string PointsObject(const std::string& name, const std::vector<TVector3>& points);
// n points (i, 0, 0) for i from 0.
std::vector<TVector3> Row(int n);
// A sequence of figure f holding the given jointangle chunks.
std::string SequenceText(const std::string& jointAngles, const std::string& figure = "f");
// A jointangle chunk of bone about axis with one key of value at frame 0.
std::string ConstantAngle(const std::string& bone, const std::string& axis, float value);
// Loads text through the scene constructor, which raises on failure.
std::unique_ptr<TAni8File> LoadScene(const std::string& text);
// Whether an8Load accepts text (and releases what it returned).
bool Loads(const std::string& text);
