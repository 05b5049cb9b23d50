#include "game/action/ClaimedPanel.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

void ClaimedPanel::Show(eng::World& world, eng::CanvasGroup* group, bool shown) {
    // Hiding a panel already gone (the pause's own, as the arena is torn
    // down) is nothing to report; showing one that is not there is.
    if (!group) {
        BF_ASSERT(!shown, "ClaimedPanel: no panel to show");
        return;
    }
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->interactable = group->blocksRaycasts = shown;
    auto* ui = world.GetSystem<eng::UiSystem>();
    if (!ui) return;
    if (shown)
        ui->events().ClaimNavigation(group->gameObject());
    else
        ui->events().ReleaseNavigation(group->gameObject());
}
