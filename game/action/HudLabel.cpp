/*
 * Resolves the handle once and moves the string into the text.
 */
#include "game/action/HudLabel.h"

#include "engine/ui/Text.h"

void HudLabel::Set(const eng::Handle<eng::Text>& label, std::string text) {
    if (eng::Text* t = label.get()) t->SetText(std::move(text));
}
