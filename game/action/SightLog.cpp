/*
 * Builds one line of text from the car, its controllers and the current minigame, and logs it on a
 * timer. Update counts unscaled time, so the lines keep coming while the game is paused or slowed.
 * Describe only reads the scene; without a marker or its car it returns an empty string, which
 * Update does not log.
 */
#include "game/action/SightLog.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/VehicleController.h"
#include "game/action/Minigame.h"
#include "game/action/MinigameManager.h"
#include "game/action/MinigameTargetMarker.h"
#include "game/vehicle/VehicleRocket.h"

namespace {

// The tag of the collectable standing at `at` (a box says its colour), or
// "target" when none stands exactly there.
std::string KindAt(const Minigame& minigame, eng::Vector3 at) {
    // Compared by squared distance: 0.01 means 0.1 units, so a child 0.05 away matches (0.0025)
    // and one 0.2 away does not (0.04).
    if (const eng::Transform* container = minigame.collectablesContainer.get())
        for (const eng::Transform* child : container->children())
            if ((child->position() - at).sqrMagnitude() < 0.01f && !child->gameObject().tag().empty())
                return child->gameObject().tag();
    return "target";
}

}  // namespace

void SightLog::Update() {
    sinceLast_ += eng::Time::unscaledDeltaTime();
    if (sinceLast_ < kPeriod) return;
    // Set to zero, not reduced by the period, so a long frame gives one line and not a burst.
    sinceLast_ = 0.0f;
    const std::string line = Describe();
    if (!line.empty()) eng::Log::Info(line);
}

std::string SightLog::Describe() const {
    const MinigameTargetMarker* m = marker.get();
    const eng::Transform* car = m ? m->car.get() : nullptr;
    if (!car) return {};
    const eng::Vector3 p = car->position();
    const eng::Vector3 f = car->forward();
    const auto* controller = car->gameObject().GetComponent<eng::VehicleController>();
    const auto* rocket = car->gameObject().GetComponent<VehicleRocket>();
    char text[256];
    const int n =
        std::snprintf(text, sizeof text, "Sight: car %.1f %.1f %.1f facing %.2f %.2f speed %.1f wheels %d", p.x, p.y,
                      p.z, f.x, f.z, controller ? controller->speed() : 0.0f, rocket ? rocket->totalGroundedWheels : 0);
    const MinigameManager* manager = MinigameManager::instance.get();
    const Minigame* minigame = manager ? manager->currentMinigame.get() : nullptr;
    // n is the length the first part needs; the clock is added only if that part fitted, starting
    // on its terminating null.
    if (n > 0 && n < static_cast<int>(sizeof text) && minigame && m->target()) {
        const eng::Vector3 t = *m->target();
        std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "; clock %.1f; %s %.1f %.1f %.1f, %.0f m",
                      manager->timer, KindAt(*minigame, t).c_str(), t.x, t.y, t.z, (t - p).magnitude());
    }
    return text;
}
