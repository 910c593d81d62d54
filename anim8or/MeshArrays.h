// The drawn arrays of a mesh: a vertex for each distinct point, normal and texture
// coordinate that its faces' corners use.
#pragma once

class TMesh;
class TVertexBudget;

// Raises when a face has fewer than three points, or when an index of the file names no
// entry of its array: a face's point, face normal, corner normal or texture coordinate, or
// a crease's point. An index into a chunk the mesh does not have is never used, and is not
// checked: such a corner takes the computed normal or no texture coordinate.
void CheckMesh(const TMesh& mesh);

// Checks the mesh, then builds its drawn arrays. Each corner takes the file's normal when
// it names one, else the normal of CornerNormals. Drawn vertex i < PointCount stands for
// point i, with the normal and texture coordinate of the first corner at that point (a
// point no corner uses keeps a NaN normal); a corner that differs from it in either takes
// a vertex added after them, one for each distinct combination. Fills Vertices, Normals,
// VertexPoints, VertexTexCoords (only when the mesh has texture coordinates) and
// FaceVertices (only when some corner draws a vertex added for it); the added vertices are
// charged to budget, which raises when they do not fit. Indices into a chunk the mesh lacks
// are let go.
void BuildMeshArrays(TMesh& mesh, TVertexBudget& budget);
