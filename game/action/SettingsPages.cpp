/*
 * Moves through a window's pages with a stack of steps, where a step holds a page index and the
 * control selected on it. Opening a page pushes a step, going back pops one, and Reset empties the
 * stack. These three then call ShowOnly before Focus, so a control is selected once its page is
 * interactable.
 */
#include "game/action/SettingsPages.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/action/RebindingPage.h"

void SettingsPages::Open(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    // Taken before ShowOnly overwrites shown_: opening page 2 from page 0 stores 0 and the control
    // selected there.
    history_.push_back({shown_, Selected()});
    ShowOnly(index);
    Focus(pages[static_cast<std::size_t>(index)].first.get());
}

void SettingsPages::Reset(int index) {
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    history_.clear();
    ShowOnly(index);
    Focus(pages[static_cast<std::size_t>(index)].first.get());
}

bool SettingsPages::Back() {
    if (RebindingPage* r = rebinding.get(); r && r->listening()) {
        r->Cancel();
        return true;
    }
    if (history_.empty()) return false;
    const Step step = history_.back();
    history_.pop_back();
    ShowOnly(step.page);
    eng::Selectable* focus = step.focus.get();
    // Nothing may have been selected then, or the control may be gone by now; the page's first
    // control stands in.
    Focus(focus ? focus : pages[static_cast<std::size_t>(step.page)].first.get());
    return true;
}

void SettingsPages::Leave() {
    // Back would spend its step on ending the capture and leave the page up, so the capture is
    // ended first.
    if (RebindingPage* r = rebinding.get(); r && r->listening()) r->Cancel();
    Back();
}

void SettingsPages::ShowOnly(int index) {
    shown_ = index;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (eng::CanvasGroup* g = pages[i].group.get()) {
            const bool on = static_cast<int>(i) == index;
            g->SetAlpha(on ? 1.0f : 0.0f);
            g->interactable = g->blocksRaycasts = on;
        }
    // The controls page shows every binding the moment it opens.
    if (RebindingPage* r = rebinding.get()) r->Refresh();
}

void SettingsPages::Focus(eng::Selectable* control) {
    if (auto* ui = world().GetSystem<eng::UiSystem>(); ui && control) ui->events().SetSelected(control);
}

eng::Selectable* SettingsPages::Selected() const {
    const auto* ui = world().GetSystem<eng::UiSystem>();
    return ui ? ui->events().selected() : nullptr;
}
