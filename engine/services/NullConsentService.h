#pragma once

#include "engine/services/ConsentService.h"
#include "engine/services/ReplyQueue.h"

namespace eng {

// A consent platform for tests: no form, replies in the next frame's Poll,
// each operation failing with its error text when that is set. It counts the
// requests so tests can see what was asked.
class NullConsentService : public ConsentService {
public:
    std::optional<std::string> gatherError;
    std::optional<std::string> privacyFormError;
    int gatherRequests = 0;
    int privacyFormRequests = 0;
    int resets = 0;
    bool obtained = false;

    void GatherConsent(World& world, Reply done) override;
    void ShowPrivacyOptionsForm(World& world, Reply done) override;
    void Reset() override;
    std::string consentStatus() const override { return obtained ? "Obtained" : "Required"; }
    bool privacyOptionsRequired() const override { return obtained; }
    void Poll() override { replies_.Deliver(); }

private:
    ReplyQueue replies_;
};

}  // namespace eng
