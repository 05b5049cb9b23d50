#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class CanvasGroup;
class Selectable;
}  // namespace eng

class RebindingPage;

// The pages of a settings window, one shown at a time, each opening with
// its main control focused: an optional menu in front (the pause menu),
// the settings page, and the pages it leads to (controls, bloom). Back
// goes one step: it cancels a rebinding capture, else it leads to the page
// the shown one was opened from, focused on the button that opened it.
class SettingsPages : public eng::Component {
public:
    struct Page {
        eng::Handle<eng::CanvasGroup> group;
        eng::Handle<eng::Selectable> first;  // focused when the page opens
    };

    std::vector<Page> pages;
    eng::Handle<RebindingPage> rebinding;

    // Shows page `index` alone, focused; Back returns to the page shown now.
    void Open(int index);
    // Shows page `index` as the window's first page, with no way back
    // inside the window (the window has just opened).
    void Reset(int index);
    // One step back; false when there is no step left inside the window.
    bool Back();
    // The page's BACK button: leaves the page, capture or not.
    void Leave();
    int shown() const { return shown_; }

private:
    struct Step {
        int page;
        eng::Handle<eng::Selectable> focus;
    };

    void ShowOnly(int index);
    void Focus(eng::Selectable* control);
    eng::Selectable* Selected() const;

    int shown_ = 0;
    std::vector<Step> history_;
};
