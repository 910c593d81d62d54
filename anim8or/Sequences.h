// Sequences: keyed joint angles that animate one figure.
#pragma once
#include <cstdint>
#include <string>

#include "anim8or/ObjectList.h"

class TFigure;

class TKey {
 public:
  int32_t Frame = 0;
  float Value = 0;  // degrees
};

// The keyed track of one bone about one axis ('X', 'Y' or 'Z' are bound; others are not).
class TAngle {
 public:
  std::string BoneName;
  char Axis = 0;
  TObjectList<TKey> Keys;
};

class TSequence {
 public:
  std::string Name;
  std::string FigureName;
  TFigure* Figure = nullptr;  // reference
  int32_t Frames = 0;         // stored only
  TObjectList<TAngle> JointAngles;
};
