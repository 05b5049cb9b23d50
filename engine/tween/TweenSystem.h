#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WorldSystem.h"
#include "engine/tween/Tween.h"

namespace eng {

// Runs a world's tweens, once per frame after Update, invocations and
// routines and before LateUpdate, in the order they were made; those set
// to the fixed update run once per physics step instead, after its
// simulation, by the step's time. Tweens made
// during a pass (by another tween's callback) show their start in that
// pass. A tween whose target has been destroyed is dropped without a
// callback. Scene loads do not stop tweens; their targets' destruction
// does.
class TweenSystem : public WorldSystem {
public:
    void AfterUpdate(World& world) override;
    void FixedStep(World& world, float step) override;

    // Takes a new tween into the running set.
    Tween& Add(std::shared_ptr<Tween> tween);
    // Kills every tween that targets `target` (a sequence when one of its
    // tweens does); returns how many.
    int Kill(ObjectId target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(ObjectId target) const;
    // Tweens running on their own (not counting those inside sequences).
    std::size_t size() const;

private:
    struct Entry {
        std::shared_ptr<Tween> tween;
        long frame;  // frame it was made in: it does not advance on that frame
        long step;   // the same for the physics step, for fixed-update tweens
    };
    static bool Running(const Entry& e);
    // Advances the running tweens of one clock; `fresh` tells those made in
    // this pass, which only show their start.
    template <class Fresh>
    void Pass(bool fixed, float gameDelta, float realDelta, Fresh fresh);

    std::vector<Entry> tweens_;
};

}  // namespace eng
