/*
 * Asks the player for an ads choice, keeps it in the settings and answers through a reply queue
 * that Poll empties. Both requests go through OpenForm, which either posts a refusal or hands the
 * prompt a callback that stores the choice. The shared flag formOpen_ blocks a second card and
 * also tells a late callback whether the service still exists.
 */
#include "engine/services/LocalConsentService.h"

#include "engine/platform/SettingsStore.h"

namespace eng {

void LocalConsentService::GatherConsent(World& world, Reply done) {
    if (!StoredChoice().empty()) {
        replies_.Post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    // The reply waits for the player: it goes out when the card closes.
    auto shared = std::make_shared<Reply>(std::move(done));
    // OpenForm moves from `*shared` only when it refuses, and then the closing callback is never
    // handed out, so just one of the two paths uses the reply.
    OpenForm(world, "Your choice about ads", *shared, [this, shared](std::optional<std::string> error) {
        replies_.Post([shared, error] { (*shared)(error); });
    });
}

void LocalConsentService::ShowPrivacyOptionsForm(World& world, Reply done) {
    // On refusal OpenForm has already moved `done` into its error reply, so it must not be used
    // again here.
    if (!OpenForm(world, "Privacy options", done, nullptr)) return;
    // Success means that the card opened; unlike GatherConsent, this does not wait for it to
    // close.
    replies_.Post([done = std::move(done)] { done(std::nullopt); });
}

bool LocalConsentService::OpenForm(World& world, const char* heading, Reply& done, Reply onClosed) {
    const char* refusal = !prompt_     ? "there is no consent form to show"
                          : *formOpen_ ? "a consent form is already open"
                                       : nullptr;
    if (refusal) {
        replies_.Post([done = std::move(done), refusal] { done(refusal); });
        return false;
    }
    *formOpen_ = true;
    // The card may outlive the service (both go when the world does): its
    // report then finds the flag gone and touches nothing.
    prompt_(world, heading, StoredChoice(),
            [this, open = std::weak_ptr<bool>(formOpen_), onClosed](std::optional<std::string> choice) {
                const std::shared_ptr<bool> alive = open.lock();
                if (!alive) return;
                *alive = false;
                // Closing without a choice leaves an earlier stored one as it was.
                if (choice) Store(*choice);
                if (onClosed)
                    onClosed(choice ? std::nullopt
                                    : std::optional<std::string>("the consent form was closed without a choice"));
            });
    return true;
}

void LocalConsentService::Store(const std::string& choice) { settings_.SetString(kSettingsKey, choice); }

void LocalConsentService::Reset() { settings_.Remove(kSettingsKey); }

std::string LocalConsentService::StoredChoice() const {
    std::string choice = settings_.GetString(kSettingsKey, "");
    const bool known = choice == kPersonalised || choice == kNonPersonalised;
    // An unknown text in the settings counts as no choice, so the player is asked again.
    return known ? choice : std::string();
}

std::string LocalConsentService::consentStatus() const { return StoredChoice().empty() ? "Required" : "Obtained"; }

}  // namespace eng
