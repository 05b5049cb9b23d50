#pragma once

namespace eng {
class GameObject;
class Transform;
class World;
}  // namespace eng

class ApplyColor;
class ApplyWheelColor;
class GarageCameraController;
class UIGarageWindowsFlow;

// The garage (build index 1): a lit showroom with the turning platform and
// the selected car on it, the camera sets around it (the main view, a
// close view for personalisation, a rear view for upgrades), the menu with
// its windows, the garage's sound list and the way to the action phase.
class GarageScene {
public:
    static constexpr int kMainView = 0;
    static constexpr int kCloseView = 1;
    static constexpr int kRearView = 2;

    static void Build(eng::World& world);

private:
    static void BuildShowroom(eng::World& world);
    // Returns the spot on the platform's top that the car stands on.
    static eng::Transform& BuildPlatform(eng::World& world);
    static GarageCameraController& BuildCameras(eng::World& world);
    // The camera follows the windows: close for personalisation, from
    // behind for upgrades, the main view otherwise.
    static void FollowWindows(UIGarageWindowsFlow& flow, GarageCameraController& cameras);
    static void PaintWithWindows(UIGarageWindowsFlow& flow, ApplyColor& body, ApplyWheelColor& wheels);
};
