#pragma once

#include "engine/services/AdService.h"
#include "engine/services/ReplyQueue.h"

namespace eng {

// The desktop's advertising "network": no ads are fetched; it initialises
// at once with its one local adapter ready.
class LocalAdService : public AdService {
public:
    static constexpr const char* kAdapterName = "LocalAdapter";

    void Configure(const AdRequestConfiguration& configuration) override { configuration_ = configuration; }
    void Initialize(InitReply done) override;
    void Poll() override { replies_.Deliver(); }

    const AdRequestConfiguration& configuration() const { return configuration_; }

private:
    AdRequestConfiguration configuration_;
    ReplyQueue replies_;
};

}  // namespace eng
