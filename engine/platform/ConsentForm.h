#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {

class Button;
class GameObject;
class Image;
class World;

// The in-game consent card: two choices (personalised or
// non-personalised ads) and a confirm button, over a dimmed screen. It
// claims the UI's navigation while open, so the pad and the keyboard move
// between its buttons. Confirming reports the choice and closes the card;
// a card destroyed unconfirmed (its scene unloaded) reports no choice.
//
// Object names, for scripts and tests: "ConsentPersonalised",
// "ConsentNonPersonalised", "ConsentConfirm".
class ConsentForm : public Component {
public:
    static constexpr const char* kPersonalised = "personalised";
    static constexpr const char* kNonPersonalised = "nonPersonalised";

    using Closed = std::function<void(std::optional<std::string> choice)>;

    // Builds and shows the card; `choice` is the one marked at first.
    static ConsentForm& Open(World& world, const std::string& heading, std::string choice, Closed closed);

    const std::string& choice() const { return choice_; }
    void Choose(std::string choice);
    void Confirm();

    void OnDestroy() override;

private:
    Button& AddChoice(GameObject& card, const std::string& name, const std::string& label, float y, const std::string& value);
    void Report(std::optional<std::string> choice);
    void RefreshMarks();

    std::string choice_;
    Closed closed_;
    Handle<Image> personalisedMark_;
    Handle<Image> nonPersonalisedMark_;
};

}  // namespace eng
