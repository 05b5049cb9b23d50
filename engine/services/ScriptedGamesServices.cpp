/*
 * Plays a games services backend from memory. Each operation records itself in `calls` and
 * `order`, then ends with the status set in `script`. Commit puts bytes into `games` and Read
 * takes them out, while Store and Stored let a test set and inspect the same bytes as text.
 */
#include "engine/services/ScriptedGamesServices.h"

namespace eng {

// Uses find, so looking at an unknown name adds no entry; it reads as empty text.
std::string ScriptedGamesServices::Stored(const std::string& name) const {
    auto it = games.find(name);
    return it == games.end() ? std::string() : std::string(it->second.begin(), it->second.end());
}

void ScriptedGamesServices::Store(const std::string& name, const std::string& text) {
    games[name] = std::vector<std::uint8_t>(text.begin(), text.end());
}

GamesServices::SignInResult ScriptedGamesServices::SignIn() {
    ++calls[Operation::SignIn];
    order.push_back(Operation::SignIn);
    return {script.signIn, displayName, playerId, {}};
}

GamesServices::OpenResult ScriptedGamesServices::Open(const std::string& name) {
    ++calls[Operation::Open];
    order.push_back(Operation::Open);
    OpenResult result;
    result.status = script.open;
    result.metadata.filename = name;
    // Open does not look into `games`: a name never written opens as well as a stored one.
    result.metadata.isOpen = script.open == SavedGameRequestStatus::Success;
    return result;
}

GamesServices::ReadResult ScriptedGamesServices::Read(const SavedGameMetadata& game) {
    ++calls[Operation::Read];
    order.push_back(Operation::Read);
    ReadResult result;
    result.status = script.read;
    // operator[] adds an empty entry for an unknown name, so reading a new game succeeds with no
    // bytes.
    if (result.status == SavedGameRequestStatus::Success) result.bytes = games[game.filename];
    return result;
}

GamesServices::CommitResult ScriptedGamesServices::Commit(const SavedGameMetadata& game,
                                                          const SavedGameMetadataUpdate& update,
                                                          const std::vector<std::uint8_t>& bytes) {
    ++calls[Operation::Commit];
    order.push_back(Operation::Commit);
    CommitResult result;
    result.status = script.commit;
    result.metadata = game;
    // A failed commit is counted but leaves `games` as it was and returns the caller's metadata.
    if (result.status != SavedGameRequestStatus::Success) return result;
    games[game.filename] = bytes;
    if (update.description) result.metadata.description = *update.description;
    if (update.totalTimePlayedSeconds) result.metadata.totalTimePlayedSeconds = *update.totalTimePlayedSeconds;
    return result;
}

// An operation missing from the map waits no extra pumps; with only Read set to 2, the others get
// 0.
int ScriptedGamesServices::ReplyDelay(Operation operation) const {
    auto it = script.delay.find(operation);
    return it == script.delay.end() ? 0 : it->second;
}

}  // namespace eng
