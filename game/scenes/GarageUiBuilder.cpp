/*
 * Builds the garage's canvas with its windows and top bar, and connects every control to the
 * components passed in as targets. Each window is registered with the window flow under its index
 * and then filled by its own method. Labels, icons and buttons whose state changes are stored in
 * the interface manager's fields, while button callbacks hold handles to the component they call.
 * Elements anchored at the same point of a window share one group, and these groups are measured
 * together once everything has been made. The builder itself is a temporary, so no callback may
 * capture it.
 */
#include "game/scenes/GarageUiBuilder.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Bloom.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShrinkApart.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/action/SettingsPages.h"
#include "game/garage/ApplyColor.h"
#include "game/garage/ApplyWheelColor.h"
#include "game/garage/ButtonEntrance.h"
#include "game/garage/CanvasGroupFader.h"
#include "game/garage/Garagecarswitcher.h"
#include "game/garage/GaragePlatformMovement.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/garage/HardCurrencyManagerMainMenu.h"
#include "game/garage/HardCurrencyRewardedVideo.h"
#include "game/garage/HeartbeatAnimation.h"
#include "game/garage/SoftCurrencyAnimation.h"
#include "game/garage/UIGarageWindowsFlow.h"
#include "game/garage/UiMainMenuManager.h"
#include "game/scenes/GarageBack.h"
#include "game/scenes/GarageUiKit.h"
#include "game/scenes/ReplaysWindowBuilder.h"
#include "game/scenes/SettingsUiBuilder.h"
#include "game/startup/NewSceneLoad.h"
#include "game/startup/RewardedAdController.h"
#include "game/state/SceneIndex.h"

using eng::Color;
using eng::GameObject;
using eng::Sprite;
using eng::TextAnchor;
using eng::Vector2;
using Kit = GarageUiKit;

namespace {

// Anchors run from (0, 0) at the bottom left to (1, 1) at the top right. With y pointing up,
// offsets from a top anchor are negative, and so are x offsets from a right anchor.
constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kCentre{0.5f, 0.5f};
constexpr Vector2 kRight{1, 0.5f}, kBottom{0.5f, 0}, kBottomLeft{0, 0}, kBottomRight{1, 0};
// Offsets passed to the kit's buttons as `from`, named for the side they lie on. Buttons inside
// the paint panel pass an empty one.
constexpr Vector2 kFromBelow{0, -260}, kFromLeft{-420, 0}, kFromRight{420, 0}, kFromAbove{0, 260};
// These indices address the flow's lists, along with the literals 0, 2 and 5 used for the main,
// upgrades and reserved windows. Moving a window means changing its index here and wherever it is
// compared, such as the camera choice in GarageScene.
constexpr int kSettingsWindow = 3;
constexpr int kReplaysWindow = 4;
// Slot images per row: every slot a car can own, plus slot 0.
constexpr int kSlotsPerRow = 31;

// Holds references for the length of one Build call. The widgets it makes belong to the world and
// outlive it, so whatever they call later is captured as a handle or by value.
class Builder {
public:
    Builder(eng::World& world, UIGarageWindowsFlow& flow, const GarageUiBuilder::Targets& t)
        : kit_(world), world_(world), flow_(flow), t_(t), ui_(t.ui) {}

    eng::CanvasGroup& Build() {
        GameObject& canvas = world_.CreateGameObject("Garage Canvas");
        canvas.AddComponent<eng::Canvas>();
        // Must be set before the first window is filled, because In() reads and extends its list
        // of groups.
        apart_ = &canvas.AddComponent<eng::ShrinkApart>();
        auto& root = canvas.AddComponent<eng::CanvasGroup>();
        // Seven entries for windows 0 to 6. Both lists get their size here because Window and the
        // window methods write to them by index without growing them.
        flow_.canvasGroups.assign(7, {});
        flow_.firstSelected.assign(7, {});
        MainWindow(Window(canvas, 0, "Main"));
        PersonalisationWindow(Window(canvas, UIGarageWindowsFlow::kPersonalizationWindow, "Personalisation"));
        PowerUpsWindow(Window(canvas, 2, "Power-ups"));
        SettingsWindow(Window(canvas, kSettingsWindow, "Settings"));
        flow_.firstSelected[kReplaysWindow] =
            ReplaysWindowBuilder::Build(kit_, In(Window(canvas, kReplaysWindow, "Replays"), kCentre), t_.loader);
        // An empty window that keeps entry 5 of the flow's list filled, so every index from 0 to 6
        // has a group.
        Window(canvas, 5, "Reserved");
        StoreWindow(Window(canvas, UIGarageWindowsFlow::kStoreWindow, "Store"));
        PermanentGroup(canvas);
        // Comes after all windows and the bar, because In() adds groups to the list as they are
        // first needed.
        apart_->Measure();
        return root;
    }

private:
    // Creates a window's canvas group and registers it with the flow. The last argument is true
    // for window 0 alone, the one the garage opens with.
    GameObject& Window(GameObject& canvas, int index, const std::string& title) {
        eng::CanvasGroup& group = kit_.Window(canvas, "Window " + std::to_string(index) + " " + title, index == 0);
        flow_.canvasGroups[static_cast<std::size_t>(index)] = &group;
        return group.gameObject();
    }

    // The group of `screen`'s elements anchored at `pivot`: the groups of
    // the window shown and of the top bar are kept apart as the window's
    // size and the interface scale change.
    GameObject& In(GameObject& screen, Vector2 pivot) {
        // Reuses a group only if both its pivot and its parent match, so the same corner of two
        // windows gives two groups. The exact comparison of floats works because callers pass the
        // shared anchor constants.
        for (const eng::Handle<eng::RectTransform>& group : apart_->groups)
            if (group && group->pivot() == pivot && group->transform().parent() == &screen.transform())
                return group->gameObject();
        // A first request for this corner creates the group and lists it, so later calls with the
        // same screen and pivot find it.
        GameObject& group = kit_.Group(screen, "Group", pivot);
        apart_->groups.push_back(group.GetComponent<eng::RectTransform>());
        return group;
    }

    // Anchors `label` at the top of its parent, `y` below it.
    static eng::Text& AtTop(eng::Text& label, float y) {
        // Changes just the anchor and the height: x and the size given when the label was made are
        // kept. So a caption made at {190, 0} and moved to -255 ends at {190, -255} from the top
        // centre.
        auto* rect = label.gameObject().GetComponent<eng::RectTransform>();
        rect->Place(kTop, {rect->anchoredPosition().x, y}, rect->sizeDelta());
        return label;
    }

    // A button that switches to window `index`.
    eng::Button& WindowButton(GameObject& parent, int index, Vector2 anchor, Vector2 position, Vector2 size,
                              Color color, Vector2 from) {
        // The index is copied into the callback, so each button keeps its own window. The flow is
        // held by handle, and a press after it is gone does nothing.
        return kit_.Button(parent, "Window" + std::to_string(index), anchor, position, size, color, from,
                           [flow = eng::Handle<UIGarageWindowsFlow>(&flow_), index] {
                               if (UIGarageWindowsFlow* f = flow.get()) f->SwitchCanvasGroup(index);
                           });
    }

    // Calls `op` on the interface manager.
    std::function<void()> Ui(void (UiMainMenuManager::*op)()) {
        // Wraps a member function without arguments as a button callback, so that the check for a
        // living manager is written once. Calls that need an argument, such as UnlockCarAttempt,
        // have their own lambdas.
        return [ui = eng::Handle<UiMainMenuManager>(&ui_), op] {
            if (UiMainMenuManager* u = ui.get()) (u->*op)();
        };
    }

    void Caption(GameObject& button, const std::string& text, float size, Vector2 position = {}) {
        // The text box is as large as the button, and a position moves it as a whole: {30, 0} on a
        // 380 wide button covers -160 to 220, which leaves room for an icon on the left.
        const Vector2 box = button.GetComponent<eng::RectTransform>()->sizeDelta();
        kit_.Label(button, "Caption", text, size, Kit::kWhite, position, box);
    }

    // A price: the number and its currency icon beside it, centred at `x`.
    eng::Text& Price(GameObject& parent, Sprite::Icon icon, Color color, Vector2 at, float size = 52.0f,
                     Color textColor = Kit::kWhite) {
        // The icon's centre lies 80 left of `at`, and the number's box begins 12 after the icon's
        // edge. At size 52 and x = 0 the icon spans -106 to -54, and the 220 wide box is centred
        // at 68, so it starts at -42.
        kit_.Icon(parent, icon, color, {at.x - 80, at.y}, size);
        return kit_.Label(parent, "Price", "0", size, textColor, {at.x - 80 + size * 0.5f + 12 + 110, at.y},
                          {220, size + 8}, TextAnchor::MiddleLeft);
    }

    void Title(GameObject& window, const std::string& text) {
        AtTop(kit_.Label(In(window, kTop), "Title", text, 72, Kit::kWhite, {}, {1000, 96}), -195);
    }

    // ---------------------------------------------------------------- permanent

    void PermanentGroup(GameObject& canvas) {
        GameObject& bar = world_.CreateGameObject("Permanent");
        bar.transform().SetParent(&canvas.transform(), false);
        bar.AddComponent<eng::RectTransform>().Stretch();
        // The bar is kept apart from the numbered windows, so it is not one of the groups that a
        // switch selects by index.
        flow_.canvasPermanent = &bar.AddComponent<eng::CanvasGroup>();
        GameObject& left = In(bar, kTopLeft);
        ui_.textoCurrentSoftCurrency.push_back(&Balance(left, 0, Sprite::Icon::Coin, Kit::kGold));
        ui_.textoCurrentHardCurrency = &Balance(left, 1, Sprite::Icon::Gem, Kit::kViolet);
        // The second power-up label in this list: the upgrades window was built earlier and added
        // its own. Both show the same balance, so an update has to write to every entry.
        ui_.textoCurrentPowerUps.push_back(&Balance(left, 2, Sprite::Icon::Bolt, Kit::kGreen));
        // The 270 wide button starts at 1030, which is 15 after the third balance pill ends at
        // 1015. A wider pill or a fourth one would need this moved.
        eng::Button& store = WindowButton(left, UIGarageWindowsFlow::kStoreWindow, kTopLeft, {1165, -76}, {270, 96},
                                          Kit::kGold, kFromAbove);
        kit_.Icon(store.gameObject(), Sprite::Icon::Plus, Kit::kDark, {-85, 0}, 50);
        kit_.Label(store.gameObject(), "Caption", "STORE", 42, Kit::kDark, {30, 0}, {180, 60});
        eng::Button& settings = WindowButton(In(bar, kTopRight), kSettingsWindow, kTopRight, {-330, -76}, {300, 96},
                                             Kit::kPanel, kFromAbove);
        Caption(settings.gameObject(), "SETTINGS", 40);
        eng::Button& home =
            WindowButton(In(bar, kTopRight), 0, kTopRight, {-96, -76}, {130, 96}, Kit::kBlue, kFromAbove);
        // The arrow icon points right unless turned, as on the next-car button; half a turn makes
        // it point back.
        kit_.Icon(home.gameObject(), Sprite::Icon::Arrow, Kit::kWhite, {}, 56)
            .transform()
            .SetLocalEulerAngles({0, 0, 180});
    }

    // The action phase's gems: collected over the allowance (or the coin
    // bonus once all are taken) and the time to the next allowance.
    void Allowance(GameObject& w) {
        GameObject& pill = kit_.Element(In(w, kTopRight), "Arena Gems", kTopRight, {-250, -200}, {420, 90});
        kit_.Panel(pill, 40);
        auto& view = pill.AddComponent<HardCurrencyManagerMainMenu>();
        view.hoursToRestoreHc = 4;
        view.scFarmingBonusMin = 2;
        view.scFarmingBonusMax = 4;
        // The coin is entry 0 and the gem entry 1, and the view picks by that order. The image
        // itself starts as the gem.
        view.hcScSprites = {Sprite::IconOf(Sprite::Icon::Coin), Sprite::IconOf(Sprite::Icon::Gem)};
        view.hcScImage = &kit_.Icon(pill, Sprite::Icon::Gem, Kit::kViolet, {-160, 0}, 56);
        view.hcScText = &kit_.Label(pill, "Collected", "0/0", 44, Kit::kWhite, {-60, 0}, {130, 60});
        view.timerText = &kit_.Label(pill, "Restore Countdown", "0:0:0", 36, Kit::kDim, {100, 0}, {170, 50},
                                     TextAnchor::MiddleRight);
    }

    // The timed gem offer: the amount it grants, and either its countdown
    // (button off) or the play icon (button on).
    void TimedOffer(GameObject& w) {
        auto& ads = world_.CreateGameObject("RewardedAdController").AddComponent<RewardedAdController>();
        // The ad controller is made here for this one button. The callback holds it by handle and
        // passes the offer's id as text.
        eng::Button& take = kit_.Button(In(w, kTopRight), "ShowRewardedVideo1", kTopRight, {-150, -370}, {220, 200},
                                        Kit::kViolet, kFromRight, [ads = eng::Handle<RewardedAdController>(&ads)] {
                                            if (RewardedAdController* a = ads.get()) a->ShowAd("1");
                                        });
        GameObject& o = take.gameObject();
        auto& offer = o.AddComponent<HardCurrencyRewardedVideo>();
        offer.button = &take;
        // A quarter of an hour, so 15 minutes, as the field counts in hours.
        offer.hoursToRestoreHc = 0.25f;
        kit_.Label(o, "Caption", "FREE", 34, Kit::kWhite, {0, 68}, {200, 44});
        kit_.Icon(o, Sprite::Icon::Gem, Kit::kWhite, {-34, 14}, 54);
        offer.hcRewardValueText = &kit_.Label(o, "Reward", "1", 54, Kit::kWhite, {40, 14}, {90, 64});
        // The play icon and the countdown below share the position {0, -55}, so just one of them
        // may be visible at a time.
        offer.PlayIcon = &kit_.Icon(o, Sprite::Icon::Play, Kit::kWhite, {0, -55}, 56);
        offer.timerText = &kit_.Label(o, "Offer Countdown", "0:0", 40, Kit::kWhite, {0, -55}, {200, 50});
    }

    eng::Text& Balance(GameObject& bar, int index, Sprite::Icon icon, Color color) {
        // Pills are 310 wide and 330 apart, which leaves gaps of 20: the first spans 45 to 355 and
        // the second starts at 375.
        GameObject& pill = kit_.Element(bar, "Balance " + std::to_string(index), kTopLeft,
                                        {200.0f + 330.0f * static_cast<float>(index), -76}, {310, 96});
        kit_.Panel(pill, 40);
        kit_.Icon(pill, icon, color, {-110, 0}, 64);
        return kit_.Label(pill, "Amount", "0", 54, Kit::kWhite, {30, 0}, {210, 70}, TextAnchor::MiddleRight);
    }

    // ---------------------------------------------------------------- main

    void MainWindow(GameObject& w) {
        // The car's name, number and pips under the top bar, above the car.
        GameObject& top = In(w, kTop);
        ui_.carNameText = &AtTop(kit_.Label(top, "Car Name", "", 84, Kit::kWhite, {}, {900, 100}), -190);
        ui_.carNumberText = &AtTop(kit_.Label(top, "Car Number", "", 34, Kit::kDim, {}, {400, 56}), -268);
        AtTop(kit_.Label(top, "Caption", "ENGINE", 24, Kit::kDim, {190, 0}, {140, 30}, TextAnchor::MiddleRight), -255);
        // Slots of 12 are spaced by 19.2, so the 31 of them run from x = 280 to 856. They are 26.4
        // high, which fits the distance of 30 to the nitrous row.
        SlotRow(top, "Engine", ui_.enginePowerUpSlots_1, {280, -255}, 12, kTop);
        AtTop(kit_.Label(top, "Caption", "NITROUS", 24, Kit::kDim, {190, 0}, {140, 30}, TextAnchor::MiddleRight), -285);
        SlotRow(top, "Nitrous", ui_.no2PowerUpSlots_1, {280, -285}, 12, kTop);
        eng::Button& previous = kit_.Button(In(w, kLeft), "SwitchModelPrevious", kLeft, {130, 0}, {140, 140},
                                            Kit::kPanel, kFromLeft, Cars(-1));
        kit_.Icon(previous.gameObject(), Sprite::Icon::Arrow, Kit::kWhite, {}, 80)
            .transform()
            .SetLocalEulerAngles({0, 0, 180});
        eng::Button& next = kit_.Button(In(w, kRight), "SwitchModelNext", kRight, {-130, 0}, {140, 140}, Kit::kPanel,
                                        kFromRight, Cars(1));
        kit_.Icon(next.gameObject(), Sprite::Icon::Arrow, Kit::kWhite, {}, 80);
        PlayButton(w);
        UnlockWidgets(w);
        // The three buttons in this corner stand at heights 120, 260 and 400. Being 110 high, they
        // have gaps of 30 between them.
        eng::Button& upgrades =
            WindowButton(In(w, kBottomRight), 2, kBottomRight, {-230, 260}, {380, 110}, Kit::kPanel, kFromRight);
        kit_.Icon(upgrades.gameObject(), Sprite::Icon::Bolt, Kit::kGreen, {-140, 0}, 60);
        Caption(upgrades.gameObject(), "UPGRADES", 42, {30, 0});
        eng::Button& style = WindowButton(In(w, kBottomRight), UIGarageWindowsFlow::kPersonalizationWindow,
                                          kBottomRight, {-230, 120}, {380, 110}, Kit::kPanel, kFromRight);
        kit_.Icon(style.gameObject(), Sprite::Icon::Star, Kit::kGold, {-140, 0}, 60);
        Caption(style.gameObject(), "STYLE", 42, {30, 0});
        // Unlike its neighbours, this button is also handed to the interface manager, which needs
        // its object.
        ui_.Personaliza = &style.gameObject();
        eng::Button& replays = WindowButton(In(w, kBottomRight), kReplaysWindow, kBottomRight, {-230, 400}, {380, 110},
                                            Kit::kPanel, kFromRight);
        kit_.Icon(replays.gameObject(), Sprite::Icon::Play, Kit::kWhite, {-140, 0}, 56);
        Caption(replays.gameObject(), "REPLAYS", 36, {30, 0});
        eng::Button& spin =
            kit_.Button(In(w, kBottomLeft), "ToggleRotation", kBottomLeft, {130, 120}, {200, 100}, Kit::kPanel,
                        kFromLeft, [p = eng::Handle<GaragePlatformMovement>(&t_.platform)] {
                            if (GaragePlatformMovement* platform = p.get()) platform->ToggleRotation();
                        });
        Caption(spin.gameObject(), "SPIN", 40);
        Allowance(w);
        TimedOffer(w);
        PrivacyButtons(w);
    }

    void PrivacyButtons(GameObject& w) {
        // GarageScene::Build searches the world for this object name to give the button to the
        // consent controller, so the name has to change in both places or not at all.
        eng::Button& options = kit_.Button(In(w, kBottomLeft), "OpenPrivacyOptions", kBottomLeft, {160, 240}, {260, 80},
                                           Kit::kPanel, kFromLeft, t_.openPrivacyOptions);
        Caption(options.gameObject(), "PRIVACY", 30);
        eng::Button& reset = kit_.Button(In(w, kBottomLeft), "ResetConsentInformation", kBottomLeft, {160, 340},
                                         {260, 80}, Kit::kPanel, kFromLeft, t_.resetConsentInformation);
        Caption(reset.gameObject(), "RESET CONSENT", 24);
    }

    // A direction of -1 goes to the previous model and 1 to the next; the switcher decides what
    // happens at the ends of the list.
    std::function<void()> Cars(int direction) {
        return [cars = eng::Handle<Garagecarswitcher>(&t_.cars), direction] {
            if (Garagecarswitcher* c = cars.get()) c->SwitchModel(direction);
        };
    }

    void PlayButton(GameObject& w) {
        eng::Button& play = kit_.Button(In(w, kBottom), "PlayButton", kBottom, {0, 120}, {440, 140}, Kit::kPlay,
                                        kFromBelow, [loader = eng::Handle<NewSceneLoad>(&t_.loader)] {
                                            if (NewSceneLoad* l = loader.get())
                                                l->LoadNewScene(SceneIndex::kActionPhase);
                                        });
        // Gives pad and keyboard navigation its starting control in the main window.
        flow_.firstSelected[0] = &play;
        GameObject& o = play.gameObject();
        // Relies on the kit's button having added a ButtonEntrance already; the result is used
        // directly.
        o.GetComponent<ButtonEntrance>()->timeToAnimateAgain = {0, 0, 3};
        kit_.Icon(o, Sprite::Icon::Play, Kit::kWhite, {-120, 0}, 70);
        Caption(o, "PLAY", 72, {40, 0});
        // 30 larger than the button in both directions, so a rim of 15 shows on each side. As a
        // child of the button it disappears along with it.
        GameObject& glow = kit_.Element(o, "Play Glow", kCentre, {}, {470, 170});
        kit_.Picture(glow, Sprite::Frame(50, 8), {0.6f, 1.0f, 0.7f, 0.6f});
        glow.AddComponent<HeartbeatAnimation>();
        ui_.playButton = &o;
    }

    // These widgets share the bottom centre with the play button: the ready button has exactly its
    // place, and the progress panel that of the coin button. All are handed to the interface
    // manager, which has to show only the ones that suit the selected car.
    void UnlockWidgets(GameObject& w) {
        // The argument of UnlockCarAttempt is the currency: 0 pays in coins, 1 in gems.
        eng::Button& coins = kit_.Button(In(w, kBottom), "UnlockCarAttemptSc", kBottom, {-250, 120}, {440, 140},
                                         Kit::kGold, kFromBelow, [ui = eng::Handle<UiMainMenuManager>(&ui_)] {
                                             if (UiMainMenuManager* u = ui.get()) u->UnlockCarAttempt(0);
                                         });
        kit_.Label(coins.gameObject(), "Caption", "UNLOCK", 34, Kit::kDark, {0, 38}, {400, 44});
        ui_.softCurrencyButton = &coins.gameObject();
        ui_.softCurrencyText = &Price(coins.gameObject(), Sprite::Icon::Coin, Kit::kDark, {-10, -18}, 54, Kit::kDark);
        eng::Button& gems = kit_.Button(In(w, kBottom), "UnlockCarAttemptHc", kBottom, {250, 120}, {440, 140},
                                        Kit::kViolet, kFromBelow, [ui = eng::Handle<UiMainMenuManager>(&ui_)] {
                                            if (UiMainMenuManager* u = ui.get()) u->UnlockCarAttempt(1);
                                        });
        kit_.Label(gems.gameObject(), "Caption", "UNLOCK", 34, Kit::kWhite, {0, 38}, {400, 44});
        ui_.hardCurrencyButton = &gems.gameObject();
        ui_.hardCurrencyText = &Price(gems.gameObject(), Sprite::Icon::Gem, Kit::kWhite, {-10, -18}, 54);
        // A car whose condition is met is unlocked by its own price in coins.
        eng::Button& ready = kit_.Button(In(w, kBottom), "ReadyToUnlock", kBottom, {0, 120}, {440, 140}, Kit::kPlay,
                                         kFromBelow, [ui = eng::Handle<UiMainMenuManager>(&ui_)] {
                                             if (UiMainMenuManager* u = ui.get()) u->UnlockCarAttempt(0);
                                         });
        Caption(ready.gameObject(), "UNLOCK NOW", 54);
        ui_.readyToUnlockButton = &ready.gameObject();
        // A plain element and not a button: it reports progress toward a car's unlock condition
        // and cannot be pressed.
        GameObject& collect = kit_.Element(In(w, kBottom), "Unlock Progress", kBottom, {-250, 120}, {440, 140});
        kit_.Panel(collect, 40);
        ui_.unlockHowText = &kit_.Label(collect, "Caption", "TO UNLOCK", 30, Kit::kWhite, {0, 42}, {400, 40});
        // The star and the play icon lie on the same spot, one for each kind of unlock condition,
        // and the manager holds both so that it can choose between them.
        ui_.imagenRuedasConseguidas = &kit_.Icon(collect, Sprite::Icon::Star, Kit::kGold, {-110, -16}, 64).gameObject();
        ui_.imagenAnunciosVistos = &kit_.Icon(collect, Sprite::Icon::Play, Kit::kBlue, {-110, -16}, 64).gameObject();
        ui_.textoItemsActualesDesbloqueo =
            &kit_.Label(collect, "Progress", "0/0", 58, Kit::kWhite, {40, -16}, {240, 70}, TextAnchor::MiddleLeft);
        ui_.resourcesToUnlock = &collect;
    }

    // One row of slot images: a slot per pip, shown by its alpha.
    // The row starts at `start` (slot 0) and grows to the right.
    void SlotRow(GameObject& parent, const std::string& name, std::vector<eng::Handle<eng::Image>>& row, Vector2 start,
                 float pip, Vector2 anchor = kCentre) {
        // The spacing is 1.6 times a slot's width. In the upgrades window slots of 24 are 38.4
        // apart and run from -640 to 512, inside a panel that reaches from -750 to 750.
        const float step = pip * 1.6f;
        // Every slot is made up front, and its index in `row` equals its slot number as long as
        // the list starts empty.
        for (int i = 0; i < kSlotsPerRow; ++i) {
            GameObject& slot = kit_.Element(parent, name + " Slot " + std::to_string(i), anchor,
                                            {start.x + step * static_cast<float>(i), start.y}, {pip, pip * 2.2f});
            // The colour depends on this exact name: "Engine" gives green, anything else blue.
            row.push_back(&kit_.Panel(slot, pip * 0.4f, name == "Engine" ? Kit::kGreen : Kit::kBlue));
        }
    }

    // ---------------------------------------------------------------- personalisation

    void PersonalisationWindow(GameObject& w) {
        Title(w, "STYLE");
        PaintPanel(w);
        // The wheel buttons are placed from the window's right edge and not inside this panel.
        // Moving the panel means moving them by the same amount.
        GameObject& panel = kit_.Element(In(w, kRight), "Wheels Panel", kRight, {-300, -60}, {540, 500});
        kit_.Panel(panel);
        kit_.Label(panel, "Caption", "WHEELS", 44, Kit::kDim, {0, 200}, {500, 60});
        ui_.wheelNameText = &kit_.Label(panel, "Wheel Name", "", 52, Kit::kWhite, {0, 110}, {300, 70});
        ui_.softCurrencyText_WheelType = &Price(panel, Sprite::Icon::Coin, Kit::kGold, {-10, 10}, 60);
        // Measured from the panel's centre at {-300, -60} this is {-210, 110}, level with the
        // wheel's name. The forward button mirrors it at 210.
        eng::Button& back = kit_.Button(In(w, kRight), "ChangeWheelsBackward", kRight, {-510, 50}, {100, 100},
                                        Kit::kBlue, kFromRight, Wheels(&GarageWheelswitcher::ChangeWheelsBackward));
        kit_.Icon(back.gameObject(), Sprite::Icon::Arrow, Kit::kWhite, {}, 60)
            .transform()
            .SetLocalEulerAngles({0, 0, 180});
        eng::Button& forward = kit_.Button(In(w, kRight), "ChangeWheelsForward", kRight, {-90, 50}, {100, 100},
                                           Kit::kBlue, kFromRight, Wheels(&GarageWheelswitcher::ChangeWheelsForward));
        kit_.Icon(forward.gameObject(), Sprite::Icon::Arrow, Kit::kWhite, {}, 60);
        eng::Button& fit = kit_.Button(In(w, kRight), "ApplyWheelType", kRight, {-300, -210}, {400, 110}, Kit::kPlay,
                                       kFromBelow, Ui(&UiMainMenuManager::ApplyWheelType));
        Caption(fit.gameObject(), "FIT WHEELS", 46);
    }

    // One picker for body and wheels; the tabs open one applier and close
    // the other, which puts back its unpaid preview.
    void PaintPanel(GameObject& w) {
        GameObject& panel = kit_.Element(In(w, kLeft), "Paint Panel", kLeft, {330, -40}, {560, 560});
        kit_.Panel(panel);
        kit_.Label(panel, "Caption", "PAINT", 44, Kit::kDim, {0, 240}, {500, 60});
        GameObject& pick = kit_.Element(panel, "ColorPicker", kCentre, {0, 20}, {400, 230});
        auto& picker = pick.AddComponent<eng::ColorPicker>();
        flow_.firstSelected[UIGarageWindowsFlow::kPersonalizationWindow] = &picker;
        // Both appliers are given the same picker, so only one may be active at a time, or a
        // single colour change would reach body and wheels together.
        t_.bodyPaint.fcp = &picker;
        t_.wheelPaint.fcp = &picker;
        // Both layers cover the whole panel and lie on each other. The tabs show one and hide the
        // other.
        GameObject& body = kit_.Element(panel, "Body Paint", kCentre, {}, {560, 560});
        GameObject& wheels = kit_.Element(panel, "Wheel Paint", kCentre, {}, {560, 560});
        // The starting state has to agree in three places: the body layer is visible, the body tab
        // is lit below, and GarageScene opens the body applier with this window.
        wheels.SetActive(false);
        eng::Button& bodyTab = Tab(panel, "ActivateBodyColorApplier", "BODY", -135, body, wheels, true);
        eng::Button& wheelTab = Tab(panel, "ActivateWheelColorApplier", "WHEELS", 135, wheels, body, false);
        Highlight(bodyTab, wheelTab);
        Highlight(wheelTab, bodyTab);
        bodyTab.gameObject().GetComponent<eng::Image>()->SetColor(Kit::kBlue);
        BodyPaint(body);
        WheelPaint(wheels);
    }

    // Pressing `on` lights it and dims `off`.
    static void Highlight(eng::Button& on, eng::Button& off) {
        // The captures reuse the parameters' names: in the initialisers `on` and `off` are still
        // the buttons, inside the body they are handles to their images. This subscription is
        // added to the action that the tab already has.
        on.onClick.Subscribe([on = eng::Handle<eng::Image>(on.gameObject().GetComponent<eng::Image>()),
                              off = eng::Handle<eng::Image>(off.gameObject().GetComponent<eng::Image>())] {
            if (eng::Image* i = on.get()) i->SetColor(Kit::kBlue);
            if (eng::Image* i = off.get()) i->SetColor(Kit::kDark);
        });
    }

    eng::Button& Tab(GameObject& panel, const char* name, const std::string& text, float x, GameObject& shows,
                     GameObject& hides, bool bodyTab) {
        // Pressing a tab swaps the layers first and then the appliers. The layers change even if
        // an applier is gone, but the appliers change only when both exist.
        eng::Button& tab = kit_.Button(panel, name, kCentre, {x, 175}, {250, 66}, Kit::kDark, {},
                                       [show = eng::Handle<GameObject>(&shows), hide = eng::Handle<GameObject>(&hides),
                                        body = eng::Handle<ApplyColor>(&t_.bodyPaint),
                                        wheel = eng::Handle<ApplyWheelColor>(&t_.wheelPaint), bodyTab] {
                                           if (GameObject* o = hide.get()) o->SetActive(false);
                                           if (GameObject* o = show.get()) o->SetActive(true);
                                           ApplyColor* b = body.get();
                                           ApplyWheelColor* wh = wheel.get();
                                           if (!b || !wh) return;
                                           if (bodyTab) {
                                               // The applier being left is closed before the other
                                               // opens, since both use the one picker and closing
                                               // restores an unpaid preview.
                                               wh->DeactivateWheelColorApplier();
                                               b->ActivateBodyColorApplier();
                                           } else {
                                               b->DeactivateBodyColorApplier();
                                               wh->ActivateWheelColorApplier();
                                           }
                                       });
        Caption(tab.gameObject(), text, 36);
        return tab;
    }

    void BodyPaint(GameObject& body) {
        // Passes the applier's own list, so that it ends up holding the two buttons that page
        // through materials.
        Switchers(body, "BodyMaterial", t_.bodyPaint.materialSwitchers,
                  [p = eng::Handle<ApplyColor>(&t_.bodyPaint)](int d) {
                      if (ApplyColor* a = p.get()) a->BodyMaterialSwitcher(d);
                  });
        kit_.Label(body, "Caption", "METALLIC", 28, Kit::kDim, {-185, -130}, {160, 40}, TextAnchor::MiddleLeft);
        // Only the body has this slider: the wheel layer shows a caption at the same height
        // instead.
        t_.bodyPaint.metallicSlider = &MetallicSlider(body);
        eng::Button& buy = kit_.Button(body, "ApplyBodyColour", kCentre, {0, -215}, {420, 96}, Kit::kPlay, {},
                                       Ui(&UiMainMenuManager::ApplyBodyColour));
        ui_.softCurrencyText_BodyPaint = &PaintPrice(buy.gameObject(), "BUY PAINT");
    }

    void WheelPaint(GameObject& wheels) {
        Switchers(wheels, "WheelMaterial", t_.wheelPaint.materialSwitchers,
                  [p = eng::Handle<ApplyWheelColor>(&t_.wheelPaint)](int d) {
                      if (ApplyWheelColor* a = p.get()) a->WheelMaterialSwitcher(d);
                  });
        kit_.Label(wheels, "Caption", "RIM AND TYRE", 28, Kit::kDim, {0, -130}, {400, 40});
        eng::Button& buy = kit_.Button(wheels, "ApplyWheelColour", kCentre, {0, -215}, {420, 96}, Kit::kPlay, {},
                                       Ui(&UiMainMenuManager::ApplyWheelColour));
        ui_.softCurrencyText_WheelPaint = &PaintPrice(buy.gameObject(), "BUY PAINT");
    }

    eng::Text& PaintPrice(GameObject& button, const std::string& text) {
        kit_.Label(button, "Caption", text, 34, Kit::kWhite, {-85, 0}, {220, 50}, TextAnchor::MiddleLeft);
        kit_.Icon(button, Sprite::Icon::Coin, Kit::kGold, {50, 0}, 40);
        return kit_.Label(button, "Price", "0", 36, Kit::kWhite, {140, 0}, {130, 50}, TextAnchor::MiddleLeft);
    }

    // The previous and next material, beside the picker.
    void Switchers(GameObject& parent, const std::string& name, std::vector<eng::Handle<GameObject>>& list,
                   const std::function<void(int)>& page) {
        // The previous button is made first, so it is entry 0 of `list` and the next button entry
        // 1. They are centred at -245 and 245, which leaves 17 between each button and the 400
        // wide picker.
        for (int direction : {-1, 1}) {
            eng::Button& b = kit_.Button(parent, name + (direction < 0 ? "Previous" : "Next"), kCentre,
                                         {245.0f * static_cast<float>(direction), 20}, {56, 110}, Kit::kBlue, {},
                                         [page, direction] { page(direction); });
            eng::Image& arrow = kit_.Icon(b.gameObject(), Sprite::Icon::Arrow, Kit::kWhite, {}, 36);
            if (direction < 0) arrow.transform().SetLocalEulerAngles({0, 0, 180});
            list.push_back(&b.gameObject());
        }
    }

    eng::Slider& MetallicSlider(GameObject& parent) {
        GameObject& track = kit_.Element(parent, "MetallicSlider", kCentre, {60, -130}, {300, 16});
        kit_.Panel(track, 8, {1, 1, 1, 0.25f});
        // Created without a size because Stretch then fits it to the track. The slider receives it
        // as its fill, with the handle as a separate child of the same track.
        GameObject& fill = kit_.Element(track, "Fill", kLeft, {}, {});
        fill.GetComponent<eng::RectTransform>()->Stretch();
        kit_.Panel(fill, 8, Kit::kGold);
        GameObject& handle = kit_.Element(track, "Handle", kCentre, {}, {38, 38});
        kit_.Picture(handle, Sprite::Disc(), Kit::kWhite);
        auto& slider = track.AddComponent<eng::Slider>();
        slider.fillRect = fill.GetComponent<eng::RectTransform>();
        slider.handleRect = handle.GetComponent<eng::RectTransform>();
        return slider;
    }

    std::function<void()> Wheels(void (GarageWheelswitcher::*op)()) {
        return [wheels = eng::Handle<GarageWheelswitcher>(&t_.wheels), op] {
            if (GarageWheelswitcher* w = wheels.get()) (w->*op)();
        };
    }

    // ---------------------------------------------------------------- power-ups

    void PowerUpsWindow(GameObject& w) {
        Title(w, "UPGRADES");
        GameObject& held = kit_.Element(In(w, kTop), "Power-ups Held", kTop, {0, -300}, {420, 80});
        kit_.Icon(held, Sprite::Icon::Bolt, Kit::kGreen, {-120, 0}, 60);
        // This window is built before the top bar, so its label is the first in the list.
        ui_.textoCurrentPowerUps.push_back(
            &kit_.Label(held, "Amount", "0", 60, Kit::kGreen, {40, 0}, {260, 70}, TextAnchor::MiddleLeft));
        // The last arguments decide what the row does: object names for the two buttons and the
        // manager's methods they call. The slot list and the cost handles are the manager's own
        // fields, filled in by reference.
        UpgradeRow(w, "ENGINE", 40, ui_.enginePowerUpSlots, ui_.engineUpgradeCostValue, ui_.engineUpgradeUnitsImage,
                   ui_.engineSlotCostValue, ui_.engineSlotUnitsImage, "UpgradeEngineAttempt", "SlotEngineBuyAttempt",
                   &UiMainMenuManager::UpgradeEngineAttempt, &UiMainMenuManager::SlotEngineBuyAttempt);
        UpgradeRow(w, "NITROUS", -290, ui_.no2PowerUpSlots, ui_.nitroUpgradeCostValue, ui_.nitroUpgradeUnitsImage,
                   ui_.nitroSlotCostValue, ui_.nitroSlotUnitsImage, "UpgradeNitroAttempt", "SlotNitroBuyAttempt",
                   &UiMainMenuManager::UpgradeNitroAttempt, &UiMainMenuManager::SlotNitroBuyAttempt);
        HelpPanel(w);
    }

    void UpgradeRow(GameObject& w, const std::string& title, float y, std::vector<eng::Handle<eng::Image>>& slots,
                    eng::Handle<eng::Text>& upgradeCost, eng::Handle<GameObject>& upgradeIcon,
                    eng::Handle<eng::Text>& slotCost, eng::Handle<GameObject>& slotIcon, const char* upgradeName,
                    const char* slotName, void (UiMainMenuManager::*upgrade)(), void (UiMainMenuManager::*slot)()) {
        // The panels are 290 high, so the one at 40 spans -105 to 185 and the one at -290 spans
        // -435 to -145, 40 apart.
        GameObject& panel = kit_.Element(In(w, kCentre), title + " Panel", kCentre, {0, y}, {1500, 290});
        kit_.Panel(panel);
        kit_.Label(panel, "Caption", title, 48, Kit::kWhite, {-560, 95}, {340, 60}, TextAnchor::MiddleLeft);
        // Turns the capitalised title into the name SlotRow compares, which also selects the
        // slots' colour.
        SlotRow(panel, title == "ENGINE" ? "Engine" : "Nitrous", slots, {-640, 15}, 24);
        // The button belongs to the window's centre group and not to the panel, so the row's y is
        // added here: 90 below the panel's middle.
        eng::Button& up = kit_.Button(In(w, kCentre), upgradeName, kCentre, {-260, y - 90}, {460, 96}, Kit::kPlay,
                                      kFromBelow, Ui(upgrade));
        CostCaption(up.gameObject(), "UPGRADE", upgradeCost, upgradeIcon);
        // The handle is empty until the first row fills it, so the engine's upgrade button becomes
        // the starting selection and the nitrous row leaves it alone.
        auto& first = flow_.firstSelected[2];
        if (!first) first = &up;
        eng::Button& buy =
            kit_.Button(In(w, kCentre), slotName, kCentre, {260, y - 90}, {460, 96}, Kit::kBlue, kFromBelow, Ui(slot));
        CostCaption(buy.gameObject(), "NEW SLOT", slotCost, slotIcon);
    }

    void CostCaption(GameObject& button, const std::string& text, eng::Handle<eng::Text>& cost,
                     eng::Handle<GameObject>& icon) {
        kit_.Label(button, "Caption", text, 40, Kit::kWhite, {-80, 0}, {260, 60}, TextAnchor::MiddleLeft);
        // Assigns through the references, which puts the label and the icon into the manager's
        // fields for this button. The "0" stands until the manager writes a cost.
        cost = &kit_.Label(button, "Cost", "0", 48, Kit::kWhite, {120, 0}, {120, 60}, TextAnchor::MiddleRight);
        icon = &kit_.Icon(button, Sprite::Icon::Bolt, Kit::kGreen, {200, 0}, 50).gameObject();
    }

    // A note on how upgrades work, shown and hidden by its button.
    void HelpPanel(GameObject& w) {
        // Made after both rows and placed across them, from -185 to 65, so it overlaps the two
        // panels while it is shown.
        GameObject& panel = kit_.Element(In(w, kCentre), "Upgrade Help", kCentre, {0, -60}, {1100, 250});
        kit_.Panel(panel, 24, {0.02f, 0.03f, 0.06f, 0.94f});
        kit_.Label(panel, "Text", "Each upgrade fills one slot. Buy slots to upgrade further.", 32, Kit::kWhite,
                   {0, 30}, {1040, 60});
        kit_.Label(panel, "Text", "The next one always costs one power-up more.", 30, Kit::kDim, {0, -40}, {1040, 50});
        // Added before the fader, so the group is already on the object when the fader arrives.
        panel.AddComponent<eng::CanvasGroup>();
        auto& fader = panel.AddComponent<CanvasGroupFader>();
        // The button stands in the top right group, outside the panel it fades, so it stays
        // available to bring the panel back.
        eng::Button& help = kit_.Button(In(w, kTopRight), "ToggleFade", kTopRight, {-120, -250}, {96, 96}, Kit::kPanel,
                                        kFromRight, [f = eng::Handle<CanvasGroupFader>(&fader)] {
                                            if (CanvasGroupFader* p = f.get()) p->ToggleFade();
                                        });
        Caption(help.gameObject(), "?", 60);
    }

    // ---------------------------------------------------------------- settings

    // The settings tune the look of the camera the garage opens with.
    // The window opens on its settings page. Back (B, Escape) goes through
    // its pages, then from any window back to the main one.
    void SettingsWindow(GameObject& w) {
        // Needs the cameras to exist already. FindFirst is meant to give the main view's bloom, as
        // that camera is created first.
        SettingsPages& pages =
            SettingsUiBuilder::Build(world_, In(w, kBottom), world_.FindFirst<eng::Bloom>()).navigation;
        // The selection starts on the first control of page 0, the page that the callback below
        // returns to on every opening.
        flow_.firstSelected[kSettingsWindow] = pages.pages[0].first;
        // Runs on every window switch but acts only when the settings are the destination, so a
        // page left open last time is not shown again.
        flow_.switchStarted.Subscribe([nav = eng::Handle<SettingsPages>(&pages)](int index) {
            if (SettingsPages* n = nav.get(); n && index == kSettingsWindow) n->Reset(0);
        });
        // It sits on the settings window but answers back presses for all windows, so it has to
        // keep getting LateUpdate while another window is shown.
        auto& back = w.AddComponent<GarageBack>();
        back.flow = &flow_;
        back.settingsPages = &pages;
        // Passes the constant on, so the component does not depend on its own default staying
        // equal to this builder's index.
        back.settingsWindow = kSettingsWindow;
    }

    // ---------------------------------------------------------------- store

    void StoreWindow(GameObject& w) {
        Title(w, "STORE");
        ui_.refusalText = &kit_.Label(In(w, kCentre), "Refusal", "", 40, Kit::kGold, {0, -330}, {1200, 56});
        // Clears the message on a switch to any window except the store, so an old refusal does
        // not greet the player on the next visit.
        flow_.switchStarted.Subscribe([ui = eng::Handle<UiMainMenuManager>(&ui_)](int index) {
            if (UiMainMenuManager* u = ui.get(); u && index != UIGarageWindowsFlow::kStoreWindow) u->ClearRefusal();
        });
        // The amount and the price are only text on the card. The trade itself happens in the
        // manager's method, so a new price or amount has to be changed in both.
        Offer(w, -520, Sprite::Icon::Bolt, Kit::kGreen, "+10", "POWER-UPS", "BuyPuByScAttempt", Sprite::Icon::Coin,
              Kit::kGold, "2500", &UiMainMenuManager::BuyPuByScAttempt);
        Offer(w, 0, Sprite::Icon::Bolt, Kit::kGreen, "+10", "POWER-UPS", "BuyPuByHcAttempt", Sprite::Icon::Gem,
              Kit::kViolet, "1", &UiMainMenuManager::BuyPuByHcAttempt);
        // The returned icon is used for this card alone: the coin gets a bouncing animation and
        // the two power-up icons stay still.
        GameObject& coins = Offer(w, 520, Sprite::Icon::Coin, Kit::kGold, "+1500", "COINS", "BuyScByHcAttempt",
                                  Sprite::Icon::Gem, Kit::kViolet, "1", &UiMainMenuManager::BuyScByHcAttempt);
        auto& bob = coins.AddComponent<SoftCurrencyAnimation>();
        bob.bounceHeight = 14.0f;
        bob.bounceDuration = 0.9f;
    }

    // A card: what it gives, large, and the button with its price. Returns
    // the gain's icon.
    GameObject& Offer(GameObject& w, float x, Sprite::Icon gain, Color gainColor, const std::string& amount,
                      const std::string& what, const char* name, Sprite::Icon currency, Color currencyColor,
                      const std::string& price, void (UiMainMenuManager::*buy)()) {
        // The card spans -260 to 300 in height. Its button is placed separately in the window's
        // centre group and reaches down to -255, just inside the lower edge.
        GameObject& card = kit_.Element(In(w, kCentre), std::string(name) + " Card", kCentre, {x, 20}, {460, 560});
        kit_.Panel(card, 36);
        GameObject& icon = kit_.Icon(card, gain, gainColor, {0, 140}, 170).gameObject();
        kit_.Label(card, "Amount", amount, 90, gainColor, {0, -10}, {420, 110});
        kit_.Label(card, "Caption", what, 40, Kit::kDim, {0, -90}, {420, 56});
        eng::Button& button =
            kit_.Button(In(w, kCentre), name, kCentre, {x, -200}, {380, 110}, Kit::kBlue, kFromBelow, Ui(buy));
        // The first offer made takes the window's starting selection, which is the power-ups for
        // coins.
        auto& first = flow_.firstSelected[UIGarageWindowsFlow::kStoreWindow];
        if (!first) first = &button;
        // Replaces the default "0" at once, because this label is not stored with the manager and
        // nothing here would fill it later.
        Price(button.gameObject(), currency, currencyColor, {-10, 0}, 58).SetText(price);
        return icon;
    }

    GarageUiKit kit_;
    // Null until Build adds the component to the canvas; In() must not be called before that.
    eng::ShrinkApart* apart_ = nullptr;
    eng::World& world_;
    UIGarageWindowsFlow& flow_;
    // Refers to the caller's object, which may be a temporary, so it is valid only during Build.
    // Callbacks copy what they need from it.
    const GarageUiBuilder::Targets& t_;
    UiMainMenuManager& ui_;
};

}  // namespace

// The temporary builder ends with this statement. The returned group belongs to the canvas object
// in the world, so the reference stays good after that.
eng::CanvasGroup& GarageUiBuilder::Build(eng::World& world, UIGarageWindowsFlow& flow, const Targets& targets) {
    return Builder(world, flow, targets).Build();
}
