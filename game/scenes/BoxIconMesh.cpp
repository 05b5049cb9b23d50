/*
 * Assembles one icon from primitives lying in the x-y plane of the +z face, merged into a single
 * mesh, then stamps that mesh onto all six sides of a cube. FaceIcon scales its parts by half the
 * cube's size, and Build supplies the turn and the outward offset, so a new icon needs designing
 * for one face alone.
 */
#include "game/scenes/BoxIconMesh.h"

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshBuilder.h"

namespace {
constexpr float kDepth = 0.04f;

void Add(eng::Mesh& to, const eng::Mesh& part, eng::Vector3 at, eng::Vector3 euler = {}) {
    to.Append(part, eng::Matrix4x4::TRS(at, eng::Quaternion::Euler(euler), eng::Vector3::one()));
}
}  // namespace

eng::Mesh BoxIconMesh::FaceIcon(Kind kind, float size) {
    const float s = size * 0.5f;  // the icon fills about half the face
    eng::Mesh icon;
    switch (kind) {
        // The quarter turn about x points the cylinder's flat end along z, out of the face.
        case Kind::Any: Add(icon, *eng::MeshBuilder::Cylinder(s * 0.55f, kDepth, 20), {}, {90, 0, 0}); break;
        case Kind::Flip:
            Add(icon, *eng::MeshBuilder::Torus(s * 0.55f, s * 0.1f, 20, 6), {});
            Add(icon, *eng::MeshBuilder::Box({s * 0.45f, s * 0.14f, kDepth}), {s * 0.1f, s * 0.62f, 0}, {0, 0, -35});
            Add(icon, *eng::MeshBuilder::Box({s * 0.45f, s * 0.14f, kDepth}), {s * 0.1f, s * 0.45f, 0}, {0, 0, 35});
            break;
        case Kind::Smash:
            Add(icon, *eng::MeshBuilder::Box({s * 0.18f, s * 0.6f, kDepth}), {0, s * 0.25f, 0});
            // Opposite tilts bring the inner ends of the two bars together at the bottom, which
            // makes the point of the chevron.
            Add(icon, *eng::MeshBuilder::Box({s * 0.6f, s * 0.16f, kDepth}), {-s * 0.2f, -s * 0.2f, 0}, {0, 0, -45});
            Add(icon, *eng::MeshBuilder::Box({s * 0.6f, s * 0.16f, kDepth}), {s * 0.2f, -s * 0.2f, 0}, {0, 0, 45});
            Add(icon, *eng::MeshBuilder::Box({s * 1.1f, s * 0.12f, kDepth}), {0, -s * 0.62f, 0});
            break;
        case Kind::Danger:
            Add(icon, *eng::MeshBuilder::Box({s * 0.2f, s * 0.8f, kDepth}), {0, s * 0.2f, 0});
            Add(icon, *eng::MeshBuilder::Box({s * 0.22f, s * 0.22f, kDepth}), {0, -s * 0.55f, 0});
            break;
    }
    return icon;
}

eng::MeshPtr BoxIconMesh::Build(Kind kind, float size) {
    const eng::Mesh face = FaceIcon(kind, size);
    const float out = size * 0.5f + kDepth * 0.5f;
    // The six faces: +z, -z, +x, -x, +y, -y (a positive turn about y takes
    // forward to the right, about x forward down).
    const eng::Vector3 turns[6] = {{0, 0, 0}, {0, 180, 0}, {0, 90, 0}, {0, -90, 0}, {-90, 0, 0}, {90, 0, 0}};
    auto mesh = std::make_shared<eng::Mesh>();
    for (eng::Vector3 turn : turns) {
        // The same turn moves and orients the icon. For {0, 90, 0} and size 2, the offset (0, 0,
        // 1.02) becomes (1.02, 0, 0), on the +x face.
        const eng::Quaternion q = eng::Quaternion::Euler(turn);
        mesh->Append(face, eng::Matrix4x4::TRS(q * eng::Vector3{0, 0, out}, q, eng::Vector3::one()));
    }
    return mesh;
}
