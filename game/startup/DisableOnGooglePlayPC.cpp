/*
 * Switches one linked object off in Awake when the PC platform is detected; a missing link only
 * costs a warning.
 */
#include "game/startup/DisableOnGooglePlayPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/startup/PcFeature.h"

void DisableOnGooglePlayPC::Awake() {
    if (!IsGooglePlayPC()) return;
    // Looked up after the platform test, so other platforms never warn about it.
    eng::GameObject* target = objectToDisable.get();
    if (!target) {
        eng::Log::Warning("DisableOnGooglePlayPC: no se ha asignado el objeto a desactivar");
        return;
    }
    eng::Log::Info("Plataforma Google Play PC detectada. Desactivando el objeto: " + target->name());
    target->SetActive(false);
}

bool DisableOnGooglePlayPC::IsGooglePlayPC() {
    return PcFeature::Detect("No se pudo comprobar si es Google Play PC: ");
}
