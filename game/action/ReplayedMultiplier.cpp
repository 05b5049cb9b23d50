/*
 * Walks once through the recorded step counts, calling MultiplyCoins for those reached, from the
 * input system's step signal while the replay plays and from LateUpdate after it.
 */
#include "game/action/ReplayedMultiplier.h"

#include <limits>

#include "engine/input/InputSystem.h"
#include "game/action/SoftCurrencyFarmingManager.h"

void ReplayedMultiplier::Start() {
    eng::InputSystem* input = eng::InputSystem::Current();
    if (!input) return;
    subscription_ = input->replayStepBegins.Subscribe([this](long played) {
        started_ = true;
        TakeUpTo(played);
    });
}

void ReplayedMultiplier::LateUpdate() {
    const eng::InputSystem* input = eng::InputSystem::Current();
    // Without started_, a replay that had not begun would look like one that had ended, and every
    // offer would be taken at once.
    if (started_ && input && !input->replaying()) TakeUpTo(std::numeric_limits<long>::max());
}

void ReplayedMultiplier::OnDestroy() {
    if (eng::InputSystem* input = eng::InputSystem::Current(); input && subscription_ >= 0)
        input->replayStepBegins.Unsubscribe(subscription_);
    subscription_ = -1;
}

void ReplayedMultiplier::TakeUpTo(long played) {
    // next_ moves on past what was taken, so a later call cannot take it again.
    for (; next_ < steps.size() && steps[next_] <= played; ++next_)
        if (SoftCurrencyFarmingManager* f = farming.get()) f->MultiplyCoins();
}
