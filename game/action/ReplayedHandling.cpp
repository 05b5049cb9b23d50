#include "game/action/ReplayedHandling.h"

#include "engine/input/InputSystem.h"
#include "game/state/AccessibilityOptions.h"

namespace {
// The last change at or before the step.
template <typename Change>
const Change* InEffect(const std::vector<Change>& changes, long played) {
    const Change* now = nullptr;
    for (const Change& c : changes)
        if (c.step <= played) now = &c;
    return now;
}
}  // namespace

void ReplayedHandling::Start() {
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!input || (changes.empty() && bindings.empty())) return;
    ApplyAt(0);
    subscription_ = input->replayStepBegins.Subscribe([this](long played) { ApplyAt(played); });
}

void ReplayedHandling::OnDestroy() {
    eng::InputSystem* input = eng::InputSystem::Current();
    if (input && subscription_ >= 0) input->replayStepBegins.Unsubscribe(subscription_);
    subscription_ = -1;
    AccessibilityOptions::SetReplayedHandling(std::nullopt);
    if (input) input->SetReplayedOverrides(std::nullopt);
}

// Each rebinding is put in place once, at its step: the car's input maps
// apply it again only when it is new.
void ReplayedHandling::ApplyAt(long played) {
    if (const auto* now = InEffect(changes, played)) AccessibilityOptions::SetReplayedHandling(now->handling);
    const auto* rebound = InEffect(bindings, played);
    eng::InputSystem* input = eng::InputSystem::Current();
    if (rebound && input && rebound != applied_) input->SetReplayedOverrides(rebound->entries);
    applied_ = rebound;
}
