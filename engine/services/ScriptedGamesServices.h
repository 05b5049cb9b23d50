#pragma once

#include <map>

#include "engine/services/GamesServices.h"

namespace eng {

// The test twin of the games services: one saved game per name kept in
// memory, every operation told how to end and how many extra frames its
// reply waits, and every request counted. Runs inline: the reply of a
// request is due at the next pump (plus its delay).
class ScriptedGamesServices : public GamesServices {
public:
    ScriptedGamesServices() : GamesServices(Threading::Inline) {}
    ~ScriptedGamesServices() override { StopWorker(); }

    struct Script {
        SignInStatus signIn = SignInStatus::Success;
        SavedGameRequestStatus open = SavedGameRequestStatus::Success;
        SavedGameRequestStatus read = SavedGameRequestStatus::Success;
        SavedGameRequestStatus commit = SavedGameRequestStatus::Success;
        std::map<Operation, int> delay;  // extra pumps per operation
    };
    Script script;
    std::string displayName = "Tester";
    std::string playerId = "player-1";

    // The stored saved game (empty: never written).
    std::map<std::string, std::vector<std::uint8_t>> games;
    std::map<Operation, int> calls;
    std::vector<Operation> order;  // every request, as the backend ran it
    using GamesServices::Operation;

    std::string Stored(const std::string& name) const;
    void Store(const std::string& name, const std::string& text);
    std::string Describe() const override { return "test twin"; }

protected:
    SignInResult SignIn() override;
    OpenResult Open(const std::string& name) override;
    ReadResult Read(const SavedGameMetadata& game) override;
    CommitResult Commit(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                        const std::vector<std::uint8_t>& bytes) override;
    int ReplyDelay(Operation operation) const override;
};

}  // namespace eng
