#pragma once

#include "engine/render/Mesh.h"

// The icons printed on every face of a minigame box, one mesh per kind so
// that colour is not the only cue: a disc on white boxes (any touch
// breaks them), a looping ring with an arrowhead on blue ones (flip), a
// downward chevron over a bar on green ones (smash) and an exclamation
// mark on red ones (danger). Built for a cube of `size` centred on its
// origin, standing a little proud of each face.
class BoxIconMesh {
public:
    enum class Kind { Any, Flip, Smash, Danger };

    static eng::MeshPtr Build(Kind kind, float size);

private:
    // The icon on the face that looks along +z, in the face's x-y plane.
    static eng::Mesh FaceIcon(Kind kind, float size);
};
