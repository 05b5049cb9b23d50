/*
 * Copies a telemetry source to a HUD label and its panel; the visible flag lives in the source, so
 * Start and Update only pass it on to the two widgets.
 */
#include "game/vehicle/TelemetryLabel.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleTelemetry.h"

void TelemetryLabel::Start() { Show(telemetry && telemetry->visible); }

void TelemetryLabel::Update() {
    eng::VehicleTelemetry* source = telemetry.get();
    if (!source) return Show(false);
    const eng::InputSystem* input = eng::InputSystem::Current();
    if (input && input->GetKeyDown(toggleKey)) source->Toggle();
    // Read after the toggle, so a key press shows in the same frame.
    Show(source->visible);
    if (eng::Text* text = label.get(); text && source->visible) text->SetText(source->Text());
}

void TelemetryLabel::Show(bool visible) {
    if (eng::Text* text = label.get()) text->SetEnabled(visible);
    if (eng::Image* backing = panel.get()) backing->SetEnabled(visible);
}
