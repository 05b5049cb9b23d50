#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Button;
}

// Holds the garage's privacy-options button and keeps it usable exactly
// when the consent platform says there are privacy options to show.
class ConsentController : public eng::Component {
public:
    eng::Handle<eng::Button> privacyButton;

    void Start() override { UpdatePrivacyButton(); }
    // Forgets the stored consent, so the next start-up asks again.
    void ResetConsentInformation();
    void UpdatePrivacyButton();
};
