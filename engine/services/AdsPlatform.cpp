/*
 * Gives a world its consent and advertising services on first request and polls both as a frame
 * begins, consent first. The prompt is shared by the whole process and read when Of adds the local
 * services.
 */
#include "engine/services/AdsPlatform.h"

#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/LocalAdService.h"

namespace eng {
namespace {
LocalConsentService::Prompt g_consentPrompt;
}  // namespace

AdsPlatform::AdsPlatform(std::unique_ptr<ConsentService> consent, std::unique_ptr<AdService> ads)
    : consent_(std::move(consent)), ads_(std::move(ads)) {}

AdsPlatform& AdsPlatform::Of(World& world) {
    // A platform added earlier, with whatever services, is kept.
    if (auto* platform = world.GetSystem<AdsPlatform>()) return *platform;
    return world.AddSystem<AdsPlatform>(std::make_unique<LocalConsentService>(SettingsStore::Shared(), g_consentPrompt),
                                        std::make_unique<LocalAdService>());
}

void AdsPlatform::SetConsentPrompt(LocalConsentService::Prompt prompt) { g_consentPrompt = std::move(prompt); }

void AdsPlatform::BeginFrame(World&) {
    consent_->Poll();
    ads_->Poll();
}

}  // namespace eng
