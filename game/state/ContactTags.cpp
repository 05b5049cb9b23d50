/*
 * Translates between the game's tag and layer enums and the text and integers that scene objects
 * carry.
 */
#include "game/state/ContactTags.h"

#include "engine/core/GameObject.h"

void ContactTags::Set(eng::GameObject& object, ContactTag tag) { object.SetTag(std::string(Text(tag))); }

bool ContactTags::Is(const eng::GameObject& object, ContactTag tag) { return Is(object.tag(), tag); }

ContactTag ContactTags::Of(const eng::GameObject& object) {
    // Compared by exact text: "water" yields Water, while "Water" matches no entry and ends as
    // Untagged.
    for (const auto& [tag, text] : kTexts)
        if (text == object.tag()) return tag;
    return ContactTag::Untagged;
}

void ContactTags::SetLayer(eng::GameObject& object, ContactLayer layer) { object.SetLayer(static_cast<int>(layer)); }

bool ContactTags::OnLayer(const eng::GameObject& object, ContactLayer layer) {
    return object.layer() == static_cast<int>(layer);
}
