// The scene model's values as the API's value types.
#pragma once
#include <string>

#include "GLTypes/VectorTypes.h"
#include "morvel/Contents.h"
#include "morvel/Types.h"

class TBaseObject;
class TMaterial;

morvel::Vec2 ToVec2(const TVector2& v);
morvel::Vec3 ToVec3(const TVector3& v);
morvel::Quat ToQuat(const TQuaternion& q);
morvel::Mat4 ToMat4(const TMatrix4& m);
morvel::ComponentKind KindOf(const TBaseObject& component);
// The material as drawn; object names the object that defines it, empty for the file's.
morvel::MaterialInfo DescribeMaterial(const TMaterial& material, const std::string& object);
