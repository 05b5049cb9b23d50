#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/LocalConsentService.h"

namespace eng {
class Button;
class GameObject;
class Image;
class World;
}  // namespace eng

// The in-game consent card: two choices (personalised or
// non-personalised ads) and a confirm button, over a dimmed screen. It
// claims the UI's navigation while open, so the pad and the keyboard move
// between its buttons. Confirming reports the choice and closes the card;
// a card destroyed unconfirmed (its scene unloaded) reports no choice.
//
// Object names, for scripts and tests: "ConsentPersonalised",
// "ConsentNonPersonalised", "ConsentConfirm". It is the desktop consent
// service's prompt (see Prompt).
class ConsentForm : public eng::Component {
public:
    static constexpr const char* kPersonalised = eng::LocalConsentService::kPersonalised;
    static constexpr const char* kNonPersonalised = eng::LocalConsentService::kNonPersonalised;

    using Closed = eng::LocalConsentService::Closed;

    // Builds and shows the card; `choice` is the one marked at first.
    static ConsentForm& Open(eng::World& world, const std::string& heading, std::string choice, Closed closed);
    // Open as the consent service asks for it.
    static void Prompt(eng::World& world, const std::string& heading, const std::string& choice, Closed closed);

    const std::string& choice() const { return choice_; }
    void Choose(std::string choice);
    void Confirm();

    void OnDestroy() override;

private:
    eng::Button& AddChoice(eng::GameObject& card, const std::string& name, const std::string& label, float y,
                           const std::string& value);
    void Report(std::optional<std::string> choice);
    void RefreshMarks();

    std::string choice_;
    Closed closed_;
    eng::Handle<eng::Image> personalisedMark_;
    eng::Handle<eng::Image> nonPersonalisedMark_;
};
