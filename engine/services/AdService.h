#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// One mediation adapter of an advertising network and its state.
struct AdapterStatus {
    std::string name;
    std::string state;
};

// How ads are requested: whether the game pauses while an ad is in front
// (where the platform can), and the devices that get test ads.
struct AdRequestConfiguration {
    bool pauseWhileAdShows = true;
    std::vector<std::string> testDeviceIds;
};

// An advertising network. Initialisation replies on the main thread in a
// later frame (Poll, called once per frame by AdsPlatform) with the state
// of every adapter, or with none when it failed.
class AdService {
public:
    using InitReply = std::function<void(std::optional<std::vector<AdapterStatus>> adapters)>;

    virtual ~AdService() = default;

    virtual void Configure(const AdRequestConfiguration& configuration) = 0;
    virtual void Initialize(InitReply done) = 0;
    virtual void Poll() = 0;
};

}  // namespace eng
