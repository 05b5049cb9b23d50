#pragma once

#include "engine/services/AdService.h"
#include "engine/services/ReplyQueue.h"

namespace eng {

// An advertising network for tests: replies in the next frame's Poll with
// `adapters`, or with no status at all when `fail` is set. It counts the
// initialisation requests.
class NullAdService : public AdService {
public:
    bool fail = false;
    std::vector<AdapterStatus> adapters{{"NullAdapter", "Ready"}};
    int initializeRequests = 0;
    AdRequestConfiguration configuration;

    void Configure(const AdRequestConfiguration& c) override { configuration = c; }
    void Initialize(InitReply done) override;
    void Poll() override { replies_.Deliver(); }

private:
    ReplyQueue replies_;
};

}  // namespace eng
