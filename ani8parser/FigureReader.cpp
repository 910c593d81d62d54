// Figure and sequence chunks.
#include "ani8parser/Ani8Parser.h"

// figure { "name" layers {..} bone }: a later bone tree replaces an earlier one; the
// editor's layers are passed over.
std::unique_ptr<TFigure> TAni8Parser::ReadFigure() {
  Expect("{");
  auto figure = std::make_unique<TFigure>();
  figure->Name = ReadString();
  while (NextKeyword()) {
    if (Keyword == "bone") figure->Root = ReadBone(0);
    else if (Keyword == "layers") SkipBlock();
    else ParseError();
  }
  Expect("}");
  return figure;
}

// bone { "name" length { f } bone dof {..} influence orientation namedobject }
// depth is the bone's level below the root; deeper trees than kMaxBoneDepth fail.
std::unique_ptr<TBone> TAni8Parser::ReadBone(int depth) {
  if (depth >= kMaxBoneDepth) ParseError();
  Expect("{");
  auto bone = std::make_unique<TBone>();
  bone->Name = ReadString();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "length") bone->Length = ReadFloatBlock();
    else if (k == "bone") bone->Children.Add(ReadBone(depth + 1));
    else if (k == "dof") SkipBlock();
    else if (k == "influence") ReadInfluence(bone->Influence);
    else if (k == "orientation") ReadQuaternionBlock(bone->Orientation);
    else if (k == "namedobject") bone->NamedObjects.Add(ReadNamedObject());
    else ParseError();
  }
  Expect("}");
  return bone;
}

// namedobject { "object" name { "" } base material { "" } scale { f } layer { n }
//               weightedby { "bone" } weights }
// The editor's layer changes nothing that is drawn: read and dropped.
std::unique_ptr<TNamedObject> TAni8Parser::ReadNamedObject() {
  Expect("{");
  auto named = std::make_unique<TNamedObject>();
  named->ObjectName = ReadString();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "name") named->Name = ReadStringBlock();
    else if (k == "base") ReadBase(named->Base);
    else if (k == "material") named->MaterialName = ReadStringBlock();
    else if (k == "weightedby") named->WeightedBy.Add(std::make_unique<TLink>(ReadStringBlock()));
    else if (k == "scale") named->Scale = ReadFloatBlock();
    else if (k == "layer") ReadIntBlock();
    else if (k == "weights") named->Weights.Add(ReadComponentWeights());
    else ParseError();
  }
  Expect("}");
  return named;
}

// weights { "component" (n (link weight) ...) ... }: one group per point of the component,
// n pairs each. The link indexes are checked where the weights are used. Every pair and
// every point is charged before it is stored.
std::unique_ptr<TComponentWeights> TAni8Parser::ReadComponentWeights() {
  Expect("{");
  auto weights = std::make_unique<TComponentWeights>();
  weights->ComponentName = ReadString();
  weights->PointStart.push_back(0);
  while (TryMatch("(")) {
    const int32_t count = ReadInt();
    Budget->Take(int64_t(count) + 1);
    for (int32_t i = 0; i < count; ++i) {
      Expect("(");
      TWeightPair pair;
      pair.Link = ReadInt();
      pair.Weight = ReadFloat();
      weights->Pairs.push_back(pair);
      Expect(")");
    }
    Expect(")");
    weights->PointStart.push_back(static_cast<int32_t>(weights->Pairs.size()));
  }
  Expect("}");
  return weights;
}

// influence { c0 i0 o0 c1 i1 o1 }
void TAni8Parser::ReadInfluence(float (&influence)[6]) {
  Expect("{");
  for (float& value : influence) value = ReadFloat();
  Expect("}");
}

// sequence { "name" figure { "" } frames { n } jointangle }
std::unique_ptr<TSequence> TAni8Parser::ReadSequence() {
  Expect("{");
  auto sequence = std::make_unique<TSequence>();
  sequence->Name = ReadString();
  while (NextKeyword()) {
    const std::string_view k = Keyword;
    if (k == "figure") sequence->FigureName = ReadStringBlock();
    else if (k == "frames") sequence->Frames = ReadIntBlock();
    else if (k == "jointangle") sequence->JointAngles.Add(ReadJointAngle());
    else ParseError();
  }
  Expect("}");
  return sequence;
}

// jointangle { "bone" "axis" track }: only the axis string's first character is kept.
std::unique_ptr<TAngle> TAni8Parser::ReadJointAngle() {
  Expect("{");
  auto angle = std::make_unique<TAngle>();
  angle->BoneName = ReadString();
  const std::string axis = ReadString();
  if (axis.empty()) throw std::runtime_error("joint angle without an axis");
  angle->Axis = axis[0];
  while (NextKeyword()) {
    if (Keyword == "track") ReadTrack(angle->Keys);
    else ParseError();
  }
  Expect("}");
  return angle;
}

// track { floatkey ... }
void TAni8Parser::ReadTrack(TObjectList<TKey>& keys) {
  Expect("{");
  while (NextKeyword()) {
    if (Keyword == "floatkey") keys.Add(ReadFloatKey());
    else ParseError();
  }
  Expect("}");
}

// floatkey { frame value ... }: everything after the value up to the next "}" is skipped
// raw, across lines.
std::unique_ptr<TKey> TAni8Parser::ReadFloatKey() {
  Expect("{");
  auto key = std::make_unique<TKey>();
  key->Frame = ReadInt();
  key->Value = ReadFloat();
  while (CurrentChar() != '}') {
    if (AtEnd()) ParseError();
    ++Column;
  }
  Expect("}");
  return key;
}
