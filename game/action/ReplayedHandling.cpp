#include "game/action/ReplayedHandling.h"

#include "engine/input/InputSystem.h"
#include "game/state/AccessibilityOptions.h"

void ReplayedHandling::Start() {
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!input || changes.empty()) return;
    ApplyAt(0);
    subscription_ = input->replayStepBegins.Subscribe([this](long played) { ApplyAt(played); });
}

void ReplayedHandling::OnDestroy() {
    if (eng::InputSystem* input = eng::InputSystem::Current(); input && subscription_ >= 0)
        input->replayStepBegins.Unsubscribe(subscription_);
    subscription_ = -1;
    AccessibilityOptions::SetReplayedHandling(std::nullopt);
}

// The last change at or before the step.
void ReplayedHandling::ApplyAt(long played) {
    const ReplayFile::HandlingChange* now = nullptr;
    for (const ReplayFile::HandlingChange& c : changes)
        if (c.step <= played) now = &c;
    if (now) AccessibilityOptions::SetReplayedHandling(now->handling);
}
