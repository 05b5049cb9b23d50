/*
 * Keeps one registered camera controller and one strength for the whole game in static members.
 * TriggerShake finds the event's row through Lookup, scales its intensity and passes it to the
 * controller, which must have been registered first.
 */
#include "game/camera/CameraShakeManager.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/camera/VehicleCameraShake.h"

eng::Handle<VehicleCameraShake> CameraShakeManager::_controller;
bool CameraShakeManager::_initialized = false;
float CameraShakeManager::_strength = 1.0f;

float CameraShakeManager::strength() { return _strength; }

void CameraShakeManager::SetStrength(float strength) { _strength = std::clamp(strength, 0.0f, 1.0f); }

void CameraShakeManager::RegisterController(VehicleCameraShake* controller) {
    // A later registration replaces the earlier one, so a single camera shakes at a time.
    _controller = controller;
    _initialized = true;
}

// Rows are in ShakeType's numeric order as {duration, intensity}; a new kind needs its row at the
// matching index.
std::optional<CameraShakeManager::Shake> CameraShakeManager::Lookup(ShakeType shakeType) {
    static constexpr std::array<Shake, 9> kTable = {{
        {0.2f, 0.3f},   // SmashInit
        {0.5f, 0.3f},   // SmashEnd
        {0.3f, 0.3f},   // RocketImpulse
        {0.1f, 0.1f},   // CollisionMin
        {0.2f, 0.25f},  // CollisionMedium
        {0.2f, 0.35f},  // CollisionMax
        {0.2f, 0.35f},  // JumpFirst
        {0.15f, 0.2f},  // JumpSecond
        {0.3f, 0.5f},   // Water
    }};
    // A negative value becomes a huge index here and fails the same bounds check.
    const auto index = static_cast<std::size_t>(shakeType);
    if (index >= kTable.size()) return std::nullopt;
    return kTable[index];
}

void CameraShakeManager::TriggerShake(ShakeType shakeType) {
    VehicleCameraShake* controller = _initialized ? _controller.get() : nullptr;
    if (!controller) {
        eng::Log::Warning("Camera controller not registered!");
        return;
    }
    // Strength leaves the duration alone: SmashEnd at strength 0.5 lasts 0.5 s at intensity 0.15.
    if (auto shake = Lookup(shakeType)) controller->TriggerShake(shake->duration, shake->intensity * _strength);
}
