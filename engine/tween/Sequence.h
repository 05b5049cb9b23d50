#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

// A tween made of tweens laid out on one timeline: appended ones play one
// after another, joined ones together with the one before, inserted ones
// at a given time, with intervals and callbacks in between. The sequence
// owns the tweens put into it; they must be fresh (not started, not in
// another sequence), and they stop being run on their own. Each reads its
// start value when the timeline first reaches it. A sequence that
// restarts its loop returns every tween to its start, in reverse order,
// so values shared by several tweens come back to where they began.
// A sequence is linear unless given an ease, whatever the default ease.
class Sequence : public Tween {
public:
    Sequence();

    // At the end of the timeline.
    Sequence& Append(Tween& tween);
    // At the same time as the tween appended or joined last.
    Sequence& Join(Tween& tween);
    // At `time` seconds into the timeline.
    Sequence& Insert(float time, Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Called when the timeline passes its end as it is now.
    Sequence& AppendCallback(std::function<void()> fn);

    bool Targets(ObjectId target) const override;

protected:
    void Render(int loop, float loopTime) override;

private:
    struct Item {
        float at = 0.0f;
        std::shared_ptr<Tween> tween;  // or
        std::function<void()> callback;
        bool fired = false;  // callback given on this pass
    };

    bool Adopt(Tween& tween, float at);
    void Place(Item item);
    // Moves the timeline to `position`, stepping items forward in time
    // order or backward in reverse order.
    void MoveTo(float position);
    void Step(Item& item, float position, bool forward);
    // Back to the start for a new round: tweens to their starts, newest
    // first, and every callback due again.
    void Rewind();

    std::vector<Item> items_;
    float lastStart_ = 0.0f;  // where a Join goes
    float position_ = 0.0f;   // timeline position shown last
    int shownLoop_ = -1;      // loop shown last; -1 before the first step
};

}  // namespace eng
