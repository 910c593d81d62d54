// Figure and sequence chunks.
#include "ani8parser/Ani8Parser.h"

// figure { "name" bone }: a later bone tree replaces an earlier one.
std::unique_ptr<TFigure> TAni8Parser::ReadFigure() {
  Expect("{");
  auto figure = std::make_unique<TFigure>();
  figure->Name = ReadString();
  while (NextKeyword()) {
    if (Keyword == "bone") figure->Root = ReadBone(0);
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

// namedobject { "object" name { "" } base material { "" } weightedby { "bone" } weights {..} }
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
    else if (k == "weights") SkipBlock();
    else ParseError();
  }
  Expect("}");
  return named;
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
