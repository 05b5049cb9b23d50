/*
 * Answers consent requests from the stored choice or from a form the player fills in. Both
 * requests open the form through OpenForm, whose close callback stores the choice. GatherConsent
 * replies after that, while ShowPrivacyOptionsForm queues its reply as soon as the form is open.
 */
#include "engine/platform/LocalConsentService.h"

#include "engine/platform/ConsentForm.h"
#include "engine/platform/SettingsStore.h"

namespace eng {

void LocalConsentService::GatherConsent(World& world, Reply done) {
    if (!StoredChoice().empty()) {
        replies_.Post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    // The reply waits for the player: it goes out when the card closes.
    auto shared = std::make_shared<Reply>(std::move(done));
    // OpenForm may move the callback out to report an error, and the close handler needs it too,
    // so both share one Reply and just one of them uses it.
    OpenForm(world, "Your choice about ads", *shared, [this, shared](std::optional<std::string> error) {
        replies_.Post([shared, error] { (*shared)(error); });
    });
}

void LocalConsentService::ShowPrivacyOptionsForm(World& world, Reply done) {
    // On refusal OpenForm has already moved `done` into an error reply, so it must not be used
    // again here.
    if (!OpenForm(world, "Privacy options", done, nullptr)) return;
    replies_.Post([done = std::move(done)] { done(std::nullopt); });
}

bool LocalConsentService::OpenForm(World& world, const char* heading, Reply& done, Reply onClosed) {
    if (form_) {
        replies_.Post([done = std::move(done)] { done("a consent form is already open"); });
        return false;
    }
    ConsentForm& form = ConsentForm::Open(world, heading, StoredChoice(),
                                          [this, onClosed](std::optional<std::string> choice) {
                                              // No choice means the form was closed without one:
                                              // the stored value stays as it was and a waiting
                                              // caller gets an error.
                                              if (choice) Store(*choice);
                                              if (onClosed)
                                                  onClosed(choice ? std::nullopt
                                                                  : std::optional<std::string>("the consent form was closed without a choice"));
                                          });
    form_ = &form;
    return true;
}

void LocalConsentService::Store(const std::string& choice) { settings_.SetString(kSettingsKey, choice); }

void LocalConsentService::Reset() { settings_.Remove(kSettingsKey); }

std::string LocalConsentService::StoredChoice() const {
    std::string choice = settings_.GetString(kSettingsKey, "");
    // An unknown value, such as one edited by hand, counts as no choice, so the player is asked
    // again.
    const bool known = choice == ConsentForm::kPersonalised || choice == ConsentForm::kNonPersonalised;
    return known ? choice : std::string();
}

std::string LocalConsentService::consentStatus() const { return StoredChoice().empty() ? "Required" : "Obtained"; }

}  // namespace eng
