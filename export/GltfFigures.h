// Figures as glTF skins: the bones become joints, the skin one skinned mesh.
//
// Each placement of a figure is a node (the figure's own joint, which stays where the
// placement puts it) holding a joint node per bone: a bone's joint sits at its parent's
// tip, translated (0, parent's length, 0) and turned by the bone's rest orientation; the
// inverse bind matrices are the bones' inverse rest frames. So a joint turned as morvel
// turns the bone moves the skin exactly as morvel's skin matrix does.
//
// Each vertex keeps up to four of its bones, the strongest, with weights normalised to
// sum 1 (a warning says how many vertices lost influences and the largest share lost). A
// vertex the library leaves at rest (weights totalling under 0.01) is bound to the
// figure's own joint and stays at rest too; where such a vertex has small influences, the
// library adds their unscaled shares, which glTF cannot say: a warning counts them.
#pragma once
#include <vector>

#include "export/GltfPlacement.h"

namespace morvel {

struct GltfBuild;

// Places figure (an index into SceneGeometry::Figures); returns the nodes to put at the
// root of a glTF scene: the figure's node and the node of its skinned mesh, which glTF
// wants at the root.
std::vector<int> PlaceFigure(GltfBuild& build, int figure, const GltfPlacement& placement);

}  // namespace morvel
