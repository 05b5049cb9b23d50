#pragma once

#include "engine/core/Component.h"

// A mark that tells an object's kind by its shape, for players who cannot
// tell it by colour: shown while the shape-cue option is on, hidden
// otherwise, so the object looks as designed by default. It switches the
// renderers on its own object.
class ShapeCueMark : public eng::Component {
public:
    void Start() override;
    void LateUpdate() override;

private:
    void Show(bool shown);
    bool shown_ = true;
};
