// Building the API's geometry values from the scene model, one kind of thing per source
// file (GeometryObjects.cpp, GeometryFigures.cpp, GeometrySequences.cpp).
#pragma once
#include <unordered_map>

#include "morvel/Geometry.h"

class TAni8File;
class TBone;
class TFigure;
class TMaterialTable;
class TObject3D;
class TSequence;
struct TDrawnComponent;

// The bones of a figure, numbered depth-first from the root, as FigureGeometry::Bones.
using TBoneNumbers = std::unordered_map<const TBone*, int>;
TBoneNumbers NumberBones(const TFigure& figure);

// Appends the vertices the component was drawn with, and its triangles with their
// materials numbered by materials. With toFigure, positions and normals are first carried
// into figure space by the matrix the component was drawn under.
void AppendDrawn(morvel::MeshGeometry& mesh, const TDrawnComponent& drawn, TMaterialTable& materials, bool toFigure);

morvel::ObjectGeometry BuildObjectGeometry(TObject3D& object, TMaterialTable& materials);
// The figure's bones, rest skin and weights (which leaves the figure weighed in file's skin
// arrays, with no sequence selected).
morvel::FigureGeometry BuildFigureGeometry(TAni8File& file, TFigure& figure, TMaterialTable& materials);
// The sequence's tracks and the bones they turn (which leaves the figure's tracks bound
// to the sequence). figures numbers the file's figures.
morvel::SequenceGeometry BuildSequenceGeometry(TSequence& sequence,
                                               const std::unordered_map<const TFigure*, int>& figures);
