#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace eng {

// The proportions of a low-poly road vehicle body, in metres, the body
// pointing along +z with its wheels' contact plane at y = 0.
struct VehicleBodyShape {
    float length = 4.0f;
    float width = 1.8f;
    float clearance = 0.3f;    // underside above the ground
    float bodyHeight = 0.55f;  // underside to the belt line
    float noseHeight = 0.3f;   // height of the front face above the underside
    float tailHeight = 0.45f;  // height of the rear face above the underside
    float hoodLength = 1.3f;   // nose to windscreen base
    float deckLength = 0.5f;   // tail to rear-window base
    float cabinHeight = 0.5f;  // belt line to roof
    float roofLength = 1.2f;
    float roofShift = -0.1f;     // roof centre along z relative to the cabin's
    float taper = 0.12f;         // how much narrower the roof is than the belt, per side
    float spoilerHeight = 0.0f;  // rear wing above the deck; 0 for none
};

// Meshes built in code for a low-poly look: flat-shaded faces unless said
// otherwise. Every shape is centred on its origin except where noted; the
// winding makes faces wind counter-clockwise when seen from outside along
// the right-hand rule (the renderer's front-face convention).
class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(Vector3 size);
    // A box whose edges and corners are cut by two facets of `bevel` metres.
    static std::shared_ptr<Mesh> BevelledBox(Vector3 size, float bevel);
    // Axis along y.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments, bool smooth = false);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings);
    // A ring in the x-y plane around the z axis (something driven through
    // along z), smooth.
    static std::shared_ptr<Mesh> Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments);
    // The upper half of a sphere, open at the bottom, smooth.
    static std::shared_ptr<Mesh> Dome(float radius, int segments, int rings);
    // A ramp: its base on y = 0 centred on the origin, rising along +z to a
    // vertical back face of `height`.
    static std::shared_ptr<Mesh> Wedge(float width, float height, float length);
    // A flat square on y = 0 facing up, `size` on each side.
    static std::shared_ptr<Mesh> Plane(float size);
    // A convex (or star-shaped) side profile of (z, y) points in counter-
    // clockwise order seen from +x, extruded symmetrically along x to
    // `width`; `topInset` narrows the top of the profile on each side.
    static std::shared_ptr<Mesh> Prism(const std::vector<Vector2>& profileZY, float width, float topInset = 0.0f);
    // A profile of (x, radius) points revolved about the x axis.
    static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profileXR, int segments);

    // Vehicle parts: the painted body with its roof, and the glass cabin.
    static std::shared_ptr<Mesh> VehicleBody(const VehicleBodyShape& shape);
    static std::shared_ptr<Mesh> VehicleGlass(const VehicleBodyShape& shape);
    // A wheel turning about x: the tyre (tread with rounded shoulders) and
    // the rim that fills it.
    static std::shared_ptr<Mesh> Tyre(float radius, float width, int segments);
    static std::shared_ptr<Mesh> Rim(float radius, float width, int segments);
};

}  // namespace eng
