/*
 * Asks the Android bridge about one system feature and turns a thrown std::exception into a
 * warning and false.
 */
#include "game/startup/PcFeature.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/services/AndroidBridge.h"

bool PcFeature::Detect(const std::string& warningPrefix) {
    try {
        return eng::AndroidBridge::HasSystemFeature(kFeature);
    } catch (const std::exception& e) {
        eng::Log::Warning(warningPrefix + e.what());
        return false;
    }
}
