/*
 * Keeps the privacy button's usability in step with the consent platform, asking it afresh at
 * start and after each reset.
 */
#include "game/startup/ConsentController.h"

#include "engine/services/AdsPlatform.h"
#include "engine/ui/Button.h"

void ConsentController::ResetConsentInformation() {
    eng::AdsPlatform::Of(world()).consent().Reset();
    UpdatePrivacyButton();
}

void ConsentController::UpdatePrivacyButton() {
    if (eng::Button* button = privacyButton.get())
        button->SetInteractable(eng::AdsPlatform::Of(world()).consent().privacyOptionsRequired());
}
