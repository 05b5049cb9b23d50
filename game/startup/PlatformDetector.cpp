/*
 * Hides the button first and shows it again only when PcFeature::Detect returns true, so a failed
 * query leaves it hidden.
 */
#include "game/startup/PlatformDetector.h"

#include "engine/core/GameObject.h"
#include "game/startup/PcFeature.h"

void PlatformDetector::Awake() {
    if (eng::GameObject* button = miBoton.get()) button->SetActive(false);
    if (IsGooglePlayPC())
        if (eng::GameObject* button = miBoton.get()) button->SetActive(true);
}

bool PlatformDetector::IsGooglePlayPC() {
    return PcFeature::Detect("No se pudo comprobar si es Google Play PC (esto es normal en el editor): ");
}
