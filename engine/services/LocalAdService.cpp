/*
 * Answers initialisation through the reply queue, so `done` runs in Poll, not inside Initialize.
 */
#include "engine/services/LocalAdService.h"

namespace eng {

void LocalAdService::Initialize(InitReply done) {
    replies_.Post([done = std::move(done)] { done(std::vector<AdapterStatus>{{kAdapterName, "Ready"}}); });
}

}  // namespace eng
