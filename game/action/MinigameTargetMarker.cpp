/*
 * Every late update runs one pass from target to display: the running minigame is asked for its
 * next target, the chase cameras are told of it, and then beacon and arrow are either hidden or
 * placed. The minigame's type travels along with the target and picks the beacon's material and
 * the arrow icon's colour. Nothing but the target is kept between frames, so a change of minigame
 * or target shows on the next pass.
 */
#include "game/action/MinigameTargetMarker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleCameraController.h"
#include "game/action/Minigame.h"
#include "game/action/MinigameManager.h"

void MinigameTargetMarker::LateUpdate() {
    int type = 0;
    target_ = FindTarget(type);
    // The cameras are told before the early return, so an empty target reaches them too and
    // releases their focus.
    Focus(target_);
    if (!target_) {
        Hide();
        return;
    }
    ShowBeacon(*target_, type);
    ShowArrow(*target_, type);
}

bool MinigameTargetMarker::arrowShown() const {
    const eng::GameObject* arrow = edgeArrow.get();
    return arrow && arrow->activeSelf();
}

std::optional<eng::Vector3> MinigameTargetMarker::FindTarget(int& type) const {
    const MinigameManager* manager = MinigameManager::instance.get();
    const Minigame* minigame = manager ? manager->currentMinigame.get() : nullptr;
    const eng::Transform* driver = car.get();
    // A missing manager, minigame or car counts as no target, and `type` then keeps the caller's
    // value.
    if (!minigame || !driver) return std::nullopt;
    type = minigame->miniGameType;
    return minigame->NextTarget(driver->position());
}

void MinigameTargetMarker::ShowBeacon(eng::Vector3 at, int type) {
    eng::GameObject* b = beacon.get();
    if (!BF_ASSERT(b, "MinigameTargetMarker: no beacon")) return;
    b->SetActive(true);
    b->transform().SetPosition(at);
    // A type without a look leaves the beacon standing in the material it already wears.
    if (type < 0 || type >= static_cast<int>(beaconLooks.size())) return;
    if (auto* renderer = b->GetComponentInChildren<eng::MeshRenderer>())
        renderer->SetSharedMaterial(beaconLooks[static_cast<std::size_t>(type)]);
}

// On screen the beacon shows the way; off it (or behind the camera) the
// arrow sits where the line from the screen's centre toward the target
// meets the edge, and points along it.
void MinigameTargetMarker::ShowArrow(eng::Vector3 at, int type) {
    eng::GameObject* arrow = edgeArrow.get();
    const eng::Camera* camera = eng::Camera::MainOf(world());
    // Without a main camera (a headless world) there is no screen edge to point from.
    if (!BF_ASSERT(arrow, "MinigameTargetMarker: no edge arrow") || !camera) return;
    // A screen without height has no usable aspect, so 16:9 stands in.
    const float aspect = eng::Screen::height() > 0 ? eng::Screen::aspect() : 16.0f / 9.0f;
    const eng::Vector3 view = camera->WorldToViewportPoint(at, aspect);
    const float lo = onScreenInset, hi = 1.0f - onScreenInset;
    // With an inset of 0.04, a target at view x 0.97 already counts as off screen, since 0.97 is
    // above 0.96.
    const bool onScreen = view.z > 0.0f && view.x > lo && view.x < hi && view.y > lo && view.y < hi;
    arrow->SetActive(!onScreen);
    if (onScreen) return;
    float dx = view.x - 0.5f, dy = view.y - 0.5f;
    // A point behind the camera projects mirrored through the centre, so both offsets are turned
    // round.
    if (view.z < 0.0f) {
        dx = -dx;
        dy = -dy;
    }
    if (std::fabs(dx) < 1e-4f && std::fabs(dy) < 1e-4f) dy = -1.0f;  // straight behind: point down
    const eng::Canvas* c = canvas.get();
    const float scale = c && c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    // Pixels divided by the canvas scale give canvas units: 2160 pixels at scale 2 are 1080 units.
    const float height = (eng::Screen::height() > 0 ? static_cast<float>(eng::Screen::height()) : 1080.0f) / scale;
    const float width = height * aspect;
    // Directions in canvas units, so that the angle matches the screen's.
    dx *= width;
    dy *= height;
    const float halfX = width * 0.5f - edgeMargin, halfY = height * 0.5f - edgeMargin;
    // The smaller ratio belongs to the edge the line meets first, and 1e9 stands in where an
    // offset of zero would divide. On a 1920 by 1080 canvas with margin 90, a target at view (1.5,
    // 0.75) gives offsets (1920, 270), ratios 0.453 and 1.667, and so an arrow at about (870,
    // 122).
    const float reach = std::min(dx != 0.0f ? halfX / std::fabs(dx) : 1e9f, dy != 0.0f ? halfY / std::fabs(dy) : 1e9f);
    if (auto* rect = arrow->GetComponent<eng::RectTransform>()) rect->SetAnchoredPosition({dx * reach, dy * reach});
    if (eng::Image* icon = edgeArrowImage.get()) {
        // A target to the right gives 0 degrees, one straight above 90.
        icon->transform().SetLocalEulerAngles({0.0f, 0.0f, std::atan2(dy, dx) * eng::Mathf::Rad2Deg});
        if (type >= 0 && type < static_cast<int>(colours.size()))
            icon->SetColor(colours[static_cast<std::size_t>(type)]);
    }
    if (eng::Text* text = distanceText.get()) {
        const eng::Transform* driver = car.get();
        // The distance is measured from the car, not the camera, and includes the height
        // difference.
        const float metres = driver ? (at - driver->position()).magnitude() : 0.0f;
        text->SetText(std::to_string(static_cast<int>(std::lround(metres))) + " m");
    }
}

void MinigameTargetMarker::Focus(const std::optional<eng::Vector3>& at) {
    for (const auto& handle : cameras)
        if (eng::VehicleCameraController* camera = handle.get()) camera->focus = at;
}

void MinigameTargetMarker::Hide() {
    if (eng::GameObject* b = beacon.get()) b->SetActive(false);
    if (eng::GameObject* arrow = edgeArrow.get()) arrow->SetActive(false);
}
