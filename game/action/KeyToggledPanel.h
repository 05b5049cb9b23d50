#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace eng {
class CanvasGroup;
}

// A tool panel that a key of its own shows and hides (the bloom tuning in
// the arena); while shown it has the pad and keyboard navigation.
class KeyToggledPanel : public eng::Component {
public:
    eng::Handle<eng::CanvasGroup> panel;
    eng::Key key = eng::Key::F4;

    void Start() override;
    void Update() override;

    void Toggle();
    bool shown() const { return shown_; }

private:
    void Show(bool shown);

    bool shown_ = false;
};
