/*
 * Counts each initialisation and fixes its outcome when asked, so changing `fail` or `adapters`
 * before Poll leaves that reply alone.
 */
#include "engine/services/NullAdService.h"

namespace eng {

void NullAdService::Initialize(InitReply done) {
    ++initializeRequests;
    std::optional<std::vector<AdapterStatus>> status;
    if (!fail) status = adapters;
    replies_.Post([done = std::move(done), status] { done(status); });
}

}  // namespace eng
