#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// A file of the game's own kept as one JSON object with a format name, a
// version and a checksum of everything else (FNV-1a over the compact text,
// members in the file's order): the replays and the race ghosts.
class VersionedJson {
public:
    // The body with its checksum, as the file's text.
    static std::string Seal(nlohmann::ordered_json body);
    // The body without its checksum; none, with the reason in `error`, for
    // text that is not JSON (cut short, or nested past `maxDepth`), not of
    // `format`, of another version than `version`, or whose checksum does
    // not match. `kind` names the file in the reasons ("replay").
    static std::optional<nlohmann::ordered_json> Open(std::string_view text, const std::string& format, int version,
                                                      const std::string& kind, int maxDepth, std::string& error);

private:
    static std::string Checksum(const nlohmann::ordered_json& body);
};
