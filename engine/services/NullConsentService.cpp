/*
 * Queues consent replies whose error text is copied at the request, so later changes to it affect
 * only later requests.
 */
#include "engine/services/NullConsentService.h"

namespace eng {

void NullConsentService::GatherConsent(World&, Reply done) {
    ++gatherRequests;
    replies_.Post([this, done = std::move(done), error = gatherError] {
        // Set on delivery, so the status changes in Poll and not at the request.
        if (!error) obtained = true;
        done(error);
    });
}

void NullConsentService::ShowPrivacyOptionsForm(World&, Reply done) {
    ++privacyFormRequests;
    replies_.Post([done = std::move(done), error = privacyFormError] { done(error); });
}

void NullConsentService::Reset() {
    ++resets;
    obtained = false;
}

}  // namespace eng
