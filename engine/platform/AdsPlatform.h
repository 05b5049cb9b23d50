#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/platform/AdService.h"
#include "engine/platform/ConsentService.h"

namespace eng {

// The world's consent and advertising services, polled at the start of
// every frame so that their replies reach the game on the main thread.
// The desktop has no advertising network: unless told otherwise a world
// gets the local services (the choice kept in the settings store, forms
// drawn by the engine's UI, one local adapter).
class AdsPlatform : public WorldSystem {
public:
    AdsPlatform(std::unique_ptr<ConsentService> consent, std::unique_ptr<AdService> ads);

    // The world's services; the local ones are added on first use.
    static AdsPlatform& Of(World& world);

    ConsentService& consent() { return *consent_; }
    AdService& ads() { return *ads_; }

    void BeginFrame(World&) override;

private:
    std::unique_ptr<ConsentService> consent_;
    std::unique_ptr<AdService> ads_;
};

}  // namespace eng
