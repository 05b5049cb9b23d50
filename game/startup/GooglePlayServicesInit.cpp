/*
 * Signs in once at scene start and logs the result, treating absent services like a refused
 * sign-in.
 */
#include "game/startup/GooglePlayServicesInit.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/GamesServicesSystem.h"

void GooglePlayServicesInit::Start() {
    eng::GamesServices* services = eng::GamesServicesSystem::Of(world());
    if (!services) {
        eng::Log::Error("Gp Services Auth FAILED!! ");
        return;
    }
    // Captures the services but not this component, so the callback does not depend on the
    // component still existing.
    services->Authenticate([services](eng::SignInStatus status) {
        if (status == eng::SignInStatus::Success)
            eng::Log::Info("Gp Services Auth SUCCESS!! " + services->DisplayName() + " " + services->PlayerId());
        else
            eng::Log::Error("Gp Services Auth FAILED!! ");
    });
}
