#pragma once

#include "engine/core/Handle.h"
#include "engine/platform/ConsentService.h"
#include "engine/platform/ReplyQueue.h"

namespace eng {

class ConsentForm;
class SettingsStore;

// The desktop's consent platform: the player's choice lives in the
// settings store under "adsConsent" ("personalised" or
// "nonPersonalised"). Gathering with no stored choice shows the consent
// card and replies when the player confirms; the privacy options show the
// same card with the current choice marked. Only one card is open at a
// time; asking for another while one is open is an error reply.
class LocalConsentService : public ConsentService {
public:
    static constexpr const char* kSettingsKey = "adsConsent";

    explicit LocalConsentService(SettingsStore& settings) : settings_(settings) {}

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
    ReplyQueue replies_;
    Handle<ConsentForm> form_;
};

}  // namespace eng
