#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/ConsentService.h"
#include "engine/services/ReplyQueue.h"

namespace eng {

class SettingsStore;

// The desktop's consent platform: the player's choice lives in the
// settings store under "adsConsent" ("personalised" or
// "nonPersonalised"). Gathering with no stored choice shows the consent
// card and replies when the player confirms; the privacy options show the
// same card with the current choice marked. Only one card is open at a
// time; asking for another while one is open is an error reply. The card
// is the game's own (the prompt); without one, asking is an error reply.
class LocalConsentService : public ConsentService {
public:
    static constexpr const char* kSettingsKey = "adsConsent";
    static constexpr const char* kPersonalised = "personalised";
    static constexpr const char* kNonPersonalised = "nonPersonalised";

    // Tells the service the player's choice when the card closes, or none
    // when it went without one (its scene unloaded).
    using Closed = std::function<void(std::optional<std::string> choice)>;
    // Shows the card over `world` with `choice` marked ("" for none).
    using Prompt = std::function<void(World& world, const std::string& heading, const std::string& choice, Closed)>;

    LocalConsentService(SettingsStore& settings, Prompt prompt) : settings_(settings), prompt_(std::move(prompt)) {}

    void GatherConsent(World& world, Reply done) override;
    void ShowPrivacyOptionsForm(World& world, Reply done) override;
    void Reset() override;
    std::string consentStatus() const override;
    // Once a choice is stored, there is one to review.
    bool privacyOptionsRequired() const override { return !StoredChoice().empty(); }
    void Poll() override { replies_.Deliver(); }

private:
    std::string StoredChoice() const;
    // Opens the card; false (after an error reply) when one is open.
    bool OpenForm(World& world, const char* heading, Reply& done, Reply onClosed);
    void Store(const std::string& choice);

    SettingsStore& settings_;
    Prompt prompt_;
    ReplyQueue replies_;
    // Shared with the open card's report, which may outlive the service.
    std::shared_ptr<bool> formOpen_ = std::make_shared<bool>(false);
};

}  // namespace eng
