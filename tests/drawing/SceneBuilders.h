// Small scenes built by hand for the drawing tests, with the vertex layouts loading gives.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "anim8or/Ani8File.h"

std::unique_ptr<TCube> MakeCube(int x, int y, int z, float size = 2);
std::unique_ptr<TSphere> MakeSphere(int longitude, int latitude, float diameter = 2);
std::unique_ptr<TSphere> MakeGeodesicSphere(int subdivision, float diameter = 2);
// A cylinder of one diameter with both caps.
std::unique_ptr<TCylinder> MakeCylinder(int longitude, int latitude, float length = 2, float diameter = 2);
// A mesh of count points with the given faces (point numbers in file order), one drawn
// vertex per point with normal (0, 0, 1), face i selecting materials[i] (0 when materials is
// short).
std::unique_ptr<TMesh> MakeMesh(int count, const std::vector<std::vector<int32_t>>& faces,
                                const std::vector<int32_t>& materials = {});
// A material whose diffuse colour is rgb at factor 1 and whose other colours are black.
std::unique_ptr<TMaterial> MakeMaterial(uint8_t r, uint8_t g, uint8_t b);
// Adds an empty object to file's Objects.
TObject3D& AddObject(TAni8File& file);
// Adds a figure with a root bone of the given length to file's Figures.
TBone& AddFigure(TAni8File& file, float rootLength = 0);
TBone& AddBone(TBone& parent, float length);
TNamedObject& AddNamedObject(TBone& bone, TObject3D& object, TVector3 origin = {}, int first = 0);
