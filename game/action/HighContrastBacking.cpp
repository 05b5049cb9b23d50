/*
 * Builds a panel object beside the text at Start and from then on copies the text's rectangle and
 * visible alpha onto it in LateUpdate. Panel and text are held through handles, and if either is
 * gone the update does nothing.
 */
#include "game/action/HighContrastBacking.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/AccessibilityOptions.h"

namespace {
constexpr eng::Color kPanelColor{0.02f, 0.02f, 0.05f, 1.0f};
}  // namespace

void HighContrastBacking::Start() {
    text_ = gameObject().GetComponent<eng::Text>();
    BF_ASSERT(text_, "HighContrastBacking: " + gameObject().name() + " has no Text to back");
    eng::Transform& own = transform();
    eng::GameObject& backing = world().CreateGameObject(gameObject().name() + " Backing");
    backing.transform().SetParent(own.parent(), false);
    // Just before the text among its siblings, so the text draws over it.
    backing.transform().SetSiblingIndex(own.GetSiblingIndex());
    backing.AddComponent<eng::RectTransform>();
    auto& image = backing.AddComponent<eng::Image>();
    image.sprite = eng::Sprite::Panel(8.0f);
    image.raycastTarget = false;
    panel_ = &image;
    // Gives the new panel its colour and rectangle at once, without waiting for the next
    // LateUpdate.
    LateUpdate();
}

void HighContrastBacking::LateUpdate() {
    eng::Image* image = panel_.get();
    const eng::Text* text = text_.get();
    if (!image || !text) return;
    const bool shown = AccessibilityOptions::highContrast() && text->enabled();
    eng::Color color = kPanelColor;
    // A half-faded text, with a visible alpha of 0.5, gets a panel at 0.92 * 0.5 = 0.46.
    color.a = shown ? kOpacity * text->visibleAlpha() : 0.0f;
    image->SetColor(color);
    FollowText();
}

void HighContrastBacking::OnDisable() {
    // LateUpdate no longer runs once disabled, so the last alpha would otherwise stay.
    if (eng::Image* image = panel_.get()) image->SetAlpha(0.0f);
}

void HighContrastBacking::FollowText() {
    const eng::RectTransform* from = gameObject().GetComponent<eng::RectTransform>();
    eng::RectTransform* to = panel_ ? panel_->gameObject().GetComponent<eng::RectTransform>() : nullptr;
    if (!from || !to) return;
    // Both rectangles share a parent, so equal anchors, pivot, size and position make them
    // coincide.
    to->SetAnchors(from->anchorMin(), from->anchorMax());
    to->SetPivot(from->pivot());
    to->SetSizeDelta(from->sizeDelta());
    to->SetAnchoredPosition(from->anchoredPosition());
}
