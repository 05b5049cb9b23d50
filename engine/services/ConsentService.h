#pragma once

#include <functional>
#include <optional>
#include <string>

namespace eng {

class World;

// The player's consent to advertising, as a consent platform keeps it.
// Every reply comes on the main thread in a later frame (the service's
// Poll, called once per frame by AdsPlatform), with an error text or none.
class ConsentService {
public:
    using Reply = std::function<void(std::optional<std::string> error)>;

    virtual ~ConsentService() = default;

    // Refreshes the consent information and, when the player has not
    // chosen yet, shows the consent form; replies once the choice is known.
    virtual void GatherConsent(World& world, Reply done) = 0;
    // Shows the form on which the player changes the choice; replies when
    // the form has opened (or could not).
    virtual void ShowPrivacyOptionsForm(World& world, Reply done) = 0;
    // Forgets the player's choice: the next gathering asks again.
    virtual void Reset() = 0;
    // "Unknown", "Required" (a choice is needed) or "Obtained".
    virtual std::string consentStatus() const = 0;
    // Whether the player has a choice to review, so the game offers the
    // privacy options.
    virtual bool privacyOptionsRequired() const = 0;
    virtual void Poll() = 0;
};

}  // namespace eng
