/*
 * Builds the consent card from plain UI objects and carries the player's pick to a callback. Open
 * assembles the card in one batch, wires its buttons and marks the initial choice. A press on a
 * choice runs through Choose to RefreshMarks, and the confirm button runs through Confirm to
 * Report. OnDestroy also ends in Report, which gives up the callback on its first call, so the
 * opener hears a single answer: the choice, or nothing if the card went away first.
 */
#include "game/startup/ConsentForm.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using eng::Button;
using eng::Canvas;
using eng::Color;
using eng::GameObject;
using eng::Image;
using eng::RectTransform;
using eng::Sprite;
using eng::Text;
using eng::UiSystem;
using eng::Vector2;
using eng::World;

namespace {

constexpr Color kCard{0.1f, 0.13f, 0.24f, 0.97f};
constexpr Color kChoice{0.2f, 0.27f, 0.48f, 1.0f};
constexpr Color kConfirm{0.95f, 0.62f, 0.16f, 1.0f};
constexpr Color kMarked{1.0f, 0.82f, 0.25f, 1.0f};
constexpr Color kUnmarked{1.0f, 1.0f, 1.0f, 0.15f};

GameObject& Child(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    GameObject& o = parent.world().CreateGameObject(name);
    o.transform().SetParent(&parent.transform(), false);
    o.AddComponent<RectTransform>().Place({0.5f, 0.5f}, position, size);
    return o;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size, Vector2 position,
            Vector2 box) {
    Text& label = Child(parent, name, position, box).AddComponent<Text>();
    label.SetText(text);
    label.fontSize = size;
    label.SetColor(Color::white());
    return label;
}

Button& ButtonOn(GameObject& parent, const std::string& name, const std::string& text, Vector2 position, Color color) {
    GameObject& o = Child(parent, name, position, {560.0f, 84.0f});
    Image& face = o.AddComponent<Image>();
    face.sprite = Sprite::Panel(24.0f);
    face.SetColor(color);
    Label(o, "Label", text, 34.0f, {0.0f, 0.0f}, {540.0f, 84.0f});
    return o.AddComponent<Button>();
}

}  // namespace

ConsentForm& ConsentForm::Open(World& world, const std::string& heading, std::string choice, Closed closed) {
    world.BeginBatch();
    GameObject& root = world.CreateGameObject("ConsentForm");
    root.AddComponent<Canvas>().sortOrder = 900;
    // The zero size is only a placeholder, as Stretch then fits the panel to its parent.
    GameObject& dim = Child(root, "Dim", {0.0f, 0.0f}, {0.0f, 0.0f});
    dim.GetComponent<RectTransform>()->Stretch();
    dim.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    GameObject& card = Child(root, "Card", {0.0f, 0.0f}, {760.0f, 620.0f});
    Image& cardFace = card.AddComponent<Image>();
    cardFace.sprite = Sprite::Panel(32.0f);
    cardFace.SetColor(kCard);
    Label(card, "Heading", heading, 44.0f, {0.0f, 240.0f}, {700.0f, 70.0f});
    Label(card, "Body", "Ads may be chosen for you, or shown without personal data.", 26.0f, {0.0f, 170.0f},
          {700.0f, 60.0f});
    // The component has to exist before the buttons: AddChoice stores the marks in it, and the
    // click handlers refer to it.
    auto& form = root.AddComponent<ConsentForm>();
    form.choice_ = std::move(choice);
    form.closed_ = std::move(closed);
    form.AddChoice(card, "ConsentPersonalised", "Personalised ads", 60.0f, kPersonalised);
    form.AddChoice(card, "ConsentNonPersonalised", "Non-personalised ads", -50.0f, kNonPersonalised);
    ButtonOn(card, "ConsentConfirm", "Confirm", {0.0f, -200.0f}, kConfirm).onClick.Subscribe([&form] {
        form.Confirm();
    });
    world.EndBatch();
    // Needs both marks in place, so it follows the two AddChoice calls. An initial choice that is
    // neither value leaves both marks dim, and Confirm then does nothing until one is pressed.
    form.RefreshMarks();
    // The claim is made in the name of the root object, which is the form's own gameObject(), so
    // Confirm can release it under the same object.
    if (auto* ui = world.GetSystem<UiSystem>()) ui->events().ClaimNavigation(root);
    return form;
}

// `value` also decides which handle keeps the mark: kPersonalised takes the first, and anything
// else lands in the second.
Button& ConsentForm::AddChoice(GameObject& card, const std::string& name, const std::string& label, float y,
                               const std::string& value) {
    Button& button = ButtonOn(card, name, label, {0.0f, y}, kChoice);
    Image& mark = Child(button.gameObject(), "Mark", {-240.0f, 0.0f}, {36.0f, 36.0f}).AddComponent<Image>();
    // The mark lies over the button's face, so it is left out of pointer hits and a press there
    // reaches the button.
    mark.raycastTarget = false;
    (value == kPersonalised ? personalisedMark_ : nonPersonalisedMark_) = &mark;
    button.onClick.Subscribe([this, value] { Choose(value); });
    return button;
}

void ConsentForm::Choose(std::string choice) {
    choice_ = std::move(choice);
    RefreshMarks();
}

void ConsentForm::RefreshMarks() {
    if (Image* mark = personalisedMark_.get()) mark->SetColor(choice_ == kPersonalised ? kMarked : kUnmarked);
    if (Image* mark = nonPersonalisedMark_.get()) mark->SetColor(choice_ == kNonPersonalised ? kMarked : kUnmarked);
}

// A card without a choice cannot be confirmed: the player has not chosen.
void ConsentForm::Confirm() {
    if (choice_ != kPersonalised && choice_ != kNonPersonalised) return;
    // Reports before the card is destroyed, so the OnDestroy that follows finds no callback left
    // and cannot send a second, empty answer.
    Report(choice_);
    if (auto* ui = world().GetSystem<UiSystem>()) ui->events().ReleaseNavigation(gameObject());
    world().Destroy(gameObject());
}

void ConsentForm::OnDestroy() { Report(std::nullopt); }

void ConsentForm::Report(std::optional<std::string> choice) {
    // The callback leaves the member before it is called, so a callback that itself destroys the
    // card cannot be run twice. The explicit null is needed because a moved-from std::function may
    // still hold something.
    Closed closed = std::move(closed_);
    closed_ = nullptr;
    if (closed) closed(std::move(choice));
}

void ConsentForm::Prompt(World& world, const std::string& heading, const std::string& choice, Closed closed) {
    Open(world, heading, choice, std::move(closed));
}
