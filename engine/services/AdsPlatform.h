#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/services/AdService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/LocalConsentService.h"

namespace eng {

// The world's consent and advertising services, polled at the start of
// every frame so that their replies reach the game on the main thread.
// The desktop has no advertising network: unless told otherwise a world
// gets the local services (the choice kept in the settings store, the
// card the game gives as the consent prompt, one local adapter).
class AdsPlatform : public WorldSystem {
public:
    AdsPlatform(std::unique_ptr<ConsentService> consent, std::unique_ptr<AdService> ads);

    // The world's services; the local ones are added on first use.
    static AdsPlatform& Of(World& world);
    // The card the local consent service shows, for the worlds made after.
    static void SetConsentPrompt(LocalConsentService::Prompt prompt);

    ConsentService& consent() { return *consent_; }
    AdService& ads() { return *ads_; }

    void BeginFrame(World&) override;

private:
    std::unique_ptr<ConsentService> consent_;
    std::unique_ptr<AdService> ads_;
};

}  // namespace eng
