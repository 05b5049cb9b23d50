/*
 * Makes UI objects as children of a given parent and returns a reference to the part the caller
 * goes on to configure. Element creates and places the rectangle that labels, icons and buttons
 * stand on, while Group and Window stretch theirs over the parent. Picture holds the image
 * defaults, which Panel, Icon and Button take on by going through it. The kit keeps no state but
 * its reference to the world, which must outlive it.
 */
#include "game/scenes/GarageUiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/garage/ButtonEntrance.h"

using eng::GameObject;
using eng::Vector2;

GameObject& GarageUiKit::Element(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                 Vector2 size, Vector2 pivot) {
    GameObject& o = world_.CreateGameObject(name);
    o.transform().SetParent(&parent.transform(), false);
    o.AddComponent<eng::RectTransform>().Place(anchor, position, size, pivot);
    return o;
}

eng::Image& GarageUiKit::Picture(GameObject& object, eng::Sprite sprite, eng::Color color) {
    auto& image = object.AddComponent<eng::Image>();
    image.sprite = sprite;
    image.SetColor(color);
    // Decoration lets clicks through: an icon or panel laid over a button would otherwise catch
    // the press meant for it. Button switches this back on for its own background.
    image.raycastTarget = false;
    return image;
}

eng::Image& GarageUiKit::Panel(GameObject& object, float radius, eng::Color color) {
    return Picture(object, eng::Sprite::Panel(radius), color);
}

eng::Text& GarageUiKit::Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                              eng::Color color, Vector2 position, Vector2 box, eng::TextAnchor alignment) {
    auto& label = Element(parent, name, {0.5f, 0.5f}, position, box).AddComponent<eng::Text>();
    label.SetText(text);
    label.fontSize = size;
    label.SetColor(color);
    label.alignment = alignment;
    label.wrap = false;
    label.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    return label;
}

eng::Image& GarageUiKit::Icon(GameObject& parent, eng::Sprite::Icon icon, eng::Color color, Vector2 position,
                              float size) {
    return Picture(Element(parent, "Icon", {0.5f, 0.5f}, position, {size, size}), eng::Sprite::IconOf(icon), color);
}

GameObject& GarageUiKit::Group(GameObject& parent, const std::string& name, Vector2 pivot) {
    GameObject& group = world_.CreateGameObject(name);
    group.transform().SetParent(&parent.transform(), false);
    auto& rect = group.AddComponent<eng::RectTransform>();
    rect.Stretch();
    rect.SetPivot(pivot);
    return group;
}

eng::CanvasGroup& GarageUiKit::Window(GameObject& parent, const std::string& name, bool shown) {
    GameObject& window = world_.CreateGameObject(name);
    window.transform().SetParent(&parent.transform(), false);
    window.AddComponent<eng::RectTransform>().Stretch();
    auto& group = window.AddComponent<eng::CanvasGroup>();
    group.SetAlpha(shown ? 1.0f : 0.0f);
    // Both flags start false even when `shown` is true, so a window built visible still takes no
    // input until its group is switched on.
    group.interactable = group.blocksRaycasts = false;
    return group;
}

eng::Button& GarageUiKit::Button(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position,
                                 Vector2 size, eng::Color color, Vector2 from, std::function<void()> onClick) {
    GameObject& o = Element(parent, name, anchor, position, size);
    // The corner radius follows the height, so a button 100 units high gets corners of 30 whatever
    // its width.
    Panel(o, size.y * 0.3f, color).raycastTarget = true;
    auto& button = o.AddComponent<eng::Button>();
    button.onClick.Subscribe(std::move(onClick));
    auto& entrance = o.AddComponent<ButtonEntrance>();
    entrance.buttonRectTransform = o.GetComponent<eng::RectTransform>();
    // `from` is an offset, not a place: a button at (0, 80) with `from` (0, -200) starts at (0,
    // -120) and ends at (0, 80).
    entrance.startPosition = position + from;
    entrance.endPosition = position;
    entrance.duration = {0.45f, 0.3f, 0.18f};
    entrance.delay = {0.0f, 0.0f, 0.4f};
    entrance.enableRotation = false;
    entrance.targetScale = {1.08f, 1.08f, 1.0f};
    return button;
}
