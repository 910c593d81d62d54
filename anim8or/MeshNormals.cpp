#include "anim8or/MeshNormals.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "anim8or/Components.h"

namespace {
void CheckFaces(const TMesh& mesh) {
  const size_t n = mesh.Vertices.size();
  for (const auto& face : mesh.Faces) {
    if (face->Points.size() < 3) throw std::runtime_error("a face has fewer than three points");
    for (const int32_t p : face->Points)
      if (p < 0 || static_cast<size_t>(p) >= n) throw std::runtime_error("a face names a point outside its mesh");
  }
}

float Length(const TVector3& v) {
  return static_cast<float>(std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z));
}

void Scale(TVector3& v, float k) {
  v.x = static_cast<float>(double(v.x) * k);
  v.y = static_cast<float>(double(v.y) * k);
  v.z = static_cast<float>(double(v.z) * k);
}
}  // namespace

void ComputeMeshNormals(TMesh& mesh) {
  CheckFaces(mesh);
  const size_t n = mesh.Vertices.size();
  mesh.Normals.assign(n, TVector3{});
  std::vector<int32_t> count(n, 0);
  for (const auto& face : mesh.Faces) {
    const TVector3& A = mesh.Vertices[static_cast<size_t>(face->Points[2])];
    const TVector3& B = mesh.Vertices[static_cast<size_t>(face->Points[1])];
    const TVector3& C = mesh.Vertices[static_cast<size_t>(face->Points[0])];
    const TVector3 u{static_cast<float>(double(B.x) - A.x), static_cast<float>(double(B.y) - A.y),
                     static_cast<float>(double(B.z) - A.z)};
    const TVector3 v{static_cast<float>(double(C.x) - A.x), static_cast<float>(double(C.y) - A.y),
                     static_cast<float>(double(C.z) - A.z)};
    TVector3 f{static_cast<float>(double(u.y) * v.z - double(v.y) * u.z),
               static_cast<float>(double(u.z) * v.x - double(v.z) * u.x),
               static_cast<float>(double(u.x) * v.y - double(v.x) * u.y)};
    const float len = Length(f);
    if (len != 0 && !std::isnan(len)) Scale(f, static_cast<float>(1.0 / len));
    for (const int32_t p : face->Points) {
      const size_t i = static_cast<size_t>(p);
      ++count[i];
      TVector3& sum = mesh.Normals[i];
      sum.x = static_cast<float>(double(sum.x) + f.x);
      sum.y = static_cast<float>(double(sum.y) + f.y);
      sum.z = static_cast<float>(double(sum.z) + f.z);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    TVector3& normal = mesh.Normals[i];
    // An unused vertex has count 0: c is +inf and its normal NaN; it is never drawn.
    Scale(normal, static_cast<float>(1.0 / count[i]));
    const float len = Length(normal);
    Scale(normal, (len != 0 && !std::isnan(len)) ? static_cast<float>(1.0 / len) : len);
  }
}
