/*
 * Routes feature questions to one query held for the whole process; while it is empty, available()
 * is false and HasSystemFeature throws.
 */
#include "engine/services/AndroidBridge.h"

namespace eng {

namespace {

AndroidBridge::FeatureQuery& Runtime() {
    // Built on first call, so use during static initialisation works.
    static AndroidBridge::FeatureQuery query;
    return query;
}

}  // namespace

bool AndroidBridge::available() { return static_cast<bool>(Runtime()); }

bool AndroidBridge::HasSystemFeature(const std::string& feature) {
    if (!available()) throw AndroidBridgeError("no Android runtime in this process (currentActivity is unavailable)");
    return Runtime()(feature);
}

void AndroidBridge::SetRuntime(FeatureQuery query) { Runtime() = std::move(query); }

}  // namespace eng
