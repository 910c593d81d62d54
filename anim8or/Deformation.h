// Deforming the selected figure's vertices and normals into the shared skin arrays.
#pragma once

class TAni8File;
class TBone;
class TMatrixStack;
class TObject3D;

// Walks bone's subtree in its rest placement and has every named object's components
// write skinned positions (NormalPass false; the unrotated component normals are left in
// Normals) or skinned normals (true; the stack must then hold rotations only). The
// placements of a bone's named objects accumulate along the bone and into its children;
// each one's scale applies to its own object only, inside its placement.
// The stack's current matrix is the same on return.
void DeformBone(TBone& bone, TAni8File& file, bool NormalPass, TMatrixStack& stack);
// Deforms the object's components in list order from vertex number first on.
void DeformObject(TObject3D& object, TAni8File& file, int first, bool NormalPass, TMatrixStack& stack);
