/*
 * Assembles the race ghost and the HUD panels it writes to. Add creates the RaceGhost, hands it
 * the race, the manager, the recorder and the function that builds its car bodies, then has the
 * two panel builders create the labels and store pointers to them in the ghost. The car arrives
 * separately, through the carCreated event.
 */
#include "game/scenes/RaceGhostBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/action/HighContrastBacking.h"
#include "game/action/MinigameManager.h"
#include "game/action/RaceGhost.h"
#include "game/action/RaceMinigame.h"
#include "game/action/RunRecorder.h"
#include "game/scenes/GarageUiKit.h"
#include "game/scenes/GhostCarBody.h"
#include "game/vehicle/CarInitEnableActionPhase.h"

namespace {

constexpr eng::Vector2 kTopLeft{0.0f, 1.0f}, kCentre{0.5f, 0.5f};

// The panel object stays active and is only made transparent and deaf to the pointer, so showing
// it again means raising the group's alpha.
eng::CanvasGroup& Hidden(eng::GameObject& panel) {
    auto& group = panel.AddComponent<eng::CanvasGroup>();
    group.SetAlpha(0.0f);
    group.interactable = group.blocksRaycasts = false;
    return group;
}

eng::Text& Label(GarageUiKit& kit, eng::GameObject& panel, const char* name, float size, eng::Vector2 position,
                 eng::Vector2 box, eng::TextAnchor alignment) {
    eng::Text& label = kit.Label(panel, name, "", size, GarageUiKit::kWhite, position, box, alignment);
    label.gameObject().AddComponent<HighContrastBacking>();
    return label;
}

// Under the minigame panel, as wide: the ghost's time on the left, the
// gap at the last ring on the right. The labels start on the widest
// texts they show, so that the layout checks measure those.
void BuildRacePanel(GarageUiKit& kit, eng::GameObject& canvas, RaceGhost& ghost) {
    // Label positions count from the panel's centre. The best time spans -200 to 50 and the gap 50
    // to 210, so they meet without overlapping inside the panel's half width of 220. Widening one
    // means narrowing the other.
    eng::GameObject& panel = kit.Element(canvas, "RaceGhostPanel", kTopLeft, {24, -186}, {440, 76}, kTopLeft);
    kit.Panel(panel, 22.0f);
    ghost.racePanel = &Hidden(panel);
    eng::Text& best = Label(kit, panel, "RaceGhostBest", 26, {-75, 0}, {250, 60}, eng::TextAnchor::MiddleLeft);
    best.SetFormat("BEST {0:F2} s", 88.88);
    ghost.bestText = &best;
    eng::Text& gap = Label(kit, panel, "RaceGhostGap", 32, {130, 0}, {160, 60}, eng::TextAnchor::MiddleRight);
    gap.SetFormat("+{0:F1} s", 10.0);
    ghost.gapText = &gap;
}

void BuildResultPanel(GarageUiKit& kit, eng::GameObject& canvas, RaceGhost& ghost) {
    eng::GameObject& panel = kit.Element(canvas, "RaceResultPanel", kCentre, {0, 300}, {620, 150});
    kit.Panel(panel, 22.0f);
    ghost.resultPanel = &Hidden(panel);
    // The title covers -7 to 63 and the line below it -65 to -15, both inside the panel's half
    // height of 75.
    eng::Text& title = Label(kit, panel, "RaceResultTitle", 54, {0, 28}, {580, 70}, eng::TextAnchor::MiddleCenter);
    title.SetText("NEW BEST!");
    ghost.resultTitle = &title;
    eng::Text& line = Label(kit, panel, "RaceResultLine", 34, {0, -40}, {580, 50}, eng::TextAnchor::MiddleCenter);
    line.SetFormat("TIME {0:F2} s", 88.88);
    ghost.resultLine = &line;
}

}  // namespace

RaceGhost& RaceGhostBuilder::Add(eng::World& world, eng::GameObject& canvas, RaceMinigame& race,
                                 MinigameManager& manager, CarInitEnableActionPhase& carInit, RunRecorder& recorder,
                                 std::optional<std::map<int, std::string>> replayGhosts) {
    auto& ghost = world.CreateGameObject("RaceGhost").AddComponent<RaceGhost>();
    ghost.replayGhosts = std::move(replayGhosts);
    ghost.race = &race;
    ghost.manager = &manager;
    ghost.recorder = &recorder;
    ghost.makeBody = &GhostCarBody::Build;
    GarageUiKit kit(world);
    BuildRacePanel(kit, canvas, ghost);
    BuildResultPanel(kit, canvas, ghost);
    // The handle keeps the callback from touching a ghost that has since been destroyed: get()
    // then gives null and the car is ignored. If the event fires again, the newer car replaces the
    // older one. Subscribe before the car is created, or the ghost gets no car from that event.
    carInit.carCreated.Subscribe([g = eng::Handle<RaceGhost>(&ghost)](eng::GameObject& car) {
        if (RaceGhost* r = g.get()) r->car = &car.transform();
    });
    return ghost;
}
