#include "game/action/ClaimedPanel.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

void ClaimedPanel::Show(eng::World& world, eng::CanvasGroup* group, bool shown) {
    if (!BF_ASSERT(group, "ClaimedPanel: no panel to show")) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->interactable = group->blocksRaycasts = shown;
    auto* ui = world.GetSystem<eng::UiSystem>();
    if (!ui) return;
    if (shown)
        ui->events().ClaimNavigation(group->gameObject());
    else
        ui->events().ReleaseNavigation(group->gameObject());
}
