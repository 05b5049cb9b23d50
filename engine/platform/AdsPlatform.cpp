/*
 * Pairs a consent service with an ad service and polls both every frame, supplying local ones to a
 * world that has none.
 */
#include "engine/platform/AdsPlatform.h"

#include "engine/core/World.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/LocalConsentService.h"
#include "engine/platform/SettingsStore.h"

namespace eng {

AdsPlatform::AdsPlatform(std::unique_ptr<ConsentService> consent, std::unique_ptr<AdService> ads)
    : consent_(std::move(consent)), ads_(std::move(ads)) {}

AdsPlatform& AdsPlatform::Of(World& world) {
    // An existing platform wins, so other services must be added before the first call to Of.
    if (auto* platform = world.GetSystem<AdsPlatform>()) return *platform;
    return world.AddSystem<AdsPlatform>(std::make_unique<LocalConsentService>(SettingsStore::Shared()),
                                        std::make_unique<LocalAdService>());
}

void AdsPlatform::BeginFrame(World&) {
    consent_->Poll();
    ads_->Poll();
}

}  // namespace eng
