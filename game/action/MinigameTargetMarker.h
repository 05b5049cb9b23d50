#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace eng {
class Canvas;
class GameObject;
class Image;
class Text;
class Transform;
class VehicleCameraController;
}  // namespace eng

// Keeps the next target of a running minigame (its ring, crystal or the
// nearest box) findable: a beacon of light stands on it, an arrow at the
// screen's edge points to it (with its distance) while it is off screen,
// and the chase cameras keep it in view beside the car. Beacon and arrow
// wear the minigame's own colour. Nothing shows while no minigame runs.
class MinigameTargetMarker : public eng::Component {
public:
    eng::Handle<eng::Transform> car;
    eng::Handle<eng::GameObject> beacon;
    std::vector<eng::MaterialPtr> beaconLooks;  // by minigame type
    eng::Handle<eng::GameObject> edgeArrow;     // a HUD element anchored at the canvas centre
    eng::Handle<eng::Image> edgeArrowImage;     // its icon, pointing right when unturned
    eng::Handle<eng::Text> distanceText;
    eng::Handle<eng::Canvas> canvas;
    std::vector<eng::Color> colours;  // by minigame type
    std::vector<eng::Handle<eng::VehicleCameraController>> cameras;
    float edgeMargin = 90.0f;     // canvas units between the arrow and the screen's edge
    float onScreenInset = 0.04f;  // share of the view at its edges that counts as off screen

    void LateUpdate() override;
    // The target shown now, none while no minigame runs.
    const std::optional<eng::Vector3>& target() const { return target_; }
    bool arrowShown() const;

private:
    std::optional<eng::Vector3> FindTarget(int& type) const;
    void ShowBeacon(eng::Vector3 at, int type);
    void ShowArrow(eng::Vector3 at, int type);
    void Focus(const std::optional<eng::Vector3>& at);
    void Hide();

    std::optional<eng::Vector3> target_;
};
