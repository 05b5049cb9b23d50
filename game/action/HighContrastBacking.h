#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The high-contrast HUD's panel behind one text: an opaque dark panel the
// size of the text's rectangle, drawn just before it, shown while the
// option is on and only as far as the text itself shows (a gain that has
// faded out leaves no panel behind). Off, the panel draws nothing, so the
// HUD looks as it always has. Put it on the text's object; the panel is a
// sibling made at Start and follows the text's rectangle each frame.
class HighContrastBacking : public eng::Component {
public:
    static constexpr float kOpacity = 0.92f;

    void Start() override;
    void LateUpdate() override;
    // A hidden text hides its panel too.
    void OnDisable() override;

    eng::Image* panel() const { return panel_.get(); }

private:
    void FollowText();

    eng::Handle<eng::Text> text_;
    eng::Handle<eng::Image> panel_;
};
