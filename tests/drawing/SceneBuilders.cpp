/*
 * Builds the small shapes and scene pieces the drawing tests use. Each Make function fills a new
 * primitive's fields, runs its Build step for cubes, spheres and cylinders, and returns the result
 * owned by a unique_ptr. Each Add function appends a new item to a file's, figure's or bone's
 * collection and returns a reference to it, so tests can nest calls such as
 * AddNamedObject(AddFigure(file), object). Bones added this way point back at the parent that owns
 * them.
 */
#include "tests/drawing/SceneBuilders.h"

#include "anim8or/Tessellation.h"

std::unique_ptr<TCube> MakeCube(int x, int y, int z, float size) {
  auto cube = std::make_unique<TCube>();
  cube->Scale = {size, size, size};
  cube->Divisions[0] = x;
  cube->Divisions[1] = y;
  cube->Divisions[2] = z;
  // BuildCube reads Scale and Divisions, so both are set before it runs.
  BuildCube(*cube);
  return cube;
}

std::unique_ptr<TSphere> MakeSphere(int longitude, int latitude, float diameter) {
  auto sphere = std::make_unique<TSphere>();
  sphere->Longitude = longitude;
  sphere->Latitude = latitude;
  sphere->Diameter = diameter;
  BuildSphere(*sphere);
  return sphere;
}

std::unique_ptr<TSphere> MakeGeodesicSphere(int subdivision, float diameter) {
  auto sphere = std::make_unique<TSphere>();
  sphere->Geodesic = subdivision;
  sphere->Diameter = diameter;
  BuildSphere(*sphere);
  return sphere;
}

std::unique_ptr<TCylinder> MakeCylinder(int longitude, int latitude, float length, float diameter) {
  auto cylinder = std::make_unique<TCylinder>();
  cylinder->Longitude = longitude;
  cylinder->Latitude = latitude;
  cylinder->Length = length;
  cylinder->Diameter = diameter;
  // TopDiameter equals Diameter, so the sides are straight rather than tapered.
  cylinder->TopDiameter = diameter;
  cylinder->CapStart = cylinder->CapEnd = true;
  BuildCylinder(*cylinder);
  return cylinder;
}

std::unique_ptr<TMesh> MakeMesh(int count, const std::vector<std::vector<int32_t>>& faces,
                                const std::vector<int32_t>& materials) {
  auto mesh = std::make_unique<TMesh>();
  std::vector<TVector3> points;
  for (int i = 0; i < count; ++i) {
    points.push_back({float(i), 0, 0});
    mesh->VertexPoints.push_back(i);
  }
  mesh->SetPoints(std::move(points));
  // Normals is sized after SetPoints, from whatever Vertices it leaves, so it always matches the
  // vertex count.
  mesh->Normals.assign(mesh->Vertices.size(), TVector3{0, 0, 1});
  // Every corner draws the vertex of its point.
  mesh->FaceStart = {0};
  for (size_t i = 0; i < faces.size(); ++i) {
    mesh->FacePoints.insert(mesh->FacePoints.end(), faces[i].begin(), faces[i].end());
    // FaceStart keeps each face's end offset after a leading 0. For example, faces {0,1,2} and
    // {2,3} give FacePoints 0,1,2,2,3 and FaceStart 0,3,5, so face i runs from FaceStart[i] to
    // FaceStart[i+1].
    mesh->FaceStart.push_back(static_cast<uint32_t>(mesh->FacePoints.size()));
    mesh->FaceFlags.push_back(0);
    mesh->FaceMaterials.push_back(i < materials.size() ? materials[i] : 0);
  }
  return mesh;
}

std::unique_ptr<TMaterial> MakeMaterial(uint8_t r, uint8_t g, uint8_t b) {
  auto material = std::make_unique<TMaterial>();
  material->Surface.Diffuse.Rgb = {r, g, b};
  material->Surface.Diffuse.Factor = 1;
  return material;
}

TObject3D& AddObject(TAni8File& file) { return *file.Objects.Add(std::make_unique<TObject3D>()); }

TBone& AddFigure(TAni8File& file, float rootLength) {
  TFigure* figure = file.Figures.Add(std::make_unique<TFigure>());
  figure->Root = std::make_unique<TBone>();
  figure->Root->Length = rootLength;
  return *figure->Root;
}

TBone& AddBone(TBone& parent, float length) {
  TBone* bone = parent.Children.Add(std::make_unique<TBone>());
  // Parent is a plain back pointer; the parent owns the bone through Children.
  bone->Parent = &parent;
  bone->Length = length;
  return *bone;
}

TNamedObject& AddNamedObject(TBone& bone, TObject3D& object, TVector3 origin, int first) {
  TNamedObject* named = bone.NamedObjects.Add(std::make_unique<TNamedObject>());
  named->Object = &object;
  named->Base.Origin = origin;
  // w = 1 is the real part of the unit quaternion; the other parts are left as constructed.
  named->Base.Orientation.w = 1;
  named->FirstVertex = first;
  return *named;
}
