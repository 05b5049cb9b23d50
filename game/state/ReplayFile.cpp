#include "game/state/ReplayFile.h"

#include <cstdio>

#include "engine/platform/JsonText.h"
#include "engine/platform/RegularFile.h"

namespace {
// Records nest a few levels; anything much deeper is no replay.
constexpr int kMaxDepth = 64;

std::optional<int> OptionalCount(const nlohmann::ordered_json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int>();
}
}  // namespace

// FNV-1a over the body's compact text, its members in the file's order:
// any change of a byte that matters changes it.
std::string ReplayFile::Checksum(const nlohmann::ordered_json& body) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : body.dump()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ReplayFile::ToText() const {
    nlohmann::ordered_json body = {{"format", kFormat},
                                   {"version", kVersion},
                                   {"recordedAt", recordedAt},
                                   {"random", randomState},
                                   {"record", startRecord},
                                   {"seconds", seconds},
                                   {"carHash", carHash},
                                   {"models", garageModels ? "garage" : "default"},
                                   {"input", nlohmann::ordered_json(input.ToJson())}};
    if (coinsEarned) body["coinsEarned"] = *coinsEarned;
    if (minigamesWon) body["minigamesWon"] = *minigamesWon;
    body["checksum"] = Checksum(body);
    return body.dump() + "\n";
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string& error) {
    auto parsed = eng::JsonText::Parse(text, kMaxDepth, error);
    if (!parsed) {
        error = "it is cut short or damaged (" + error + ")";
        return std::nullopt;
    }
    nlohmann::ordered_json& body = *parsed;
    if (!body.is_object() || body.value("format", "") != kFormat) {
        error = "it is no Boostfield replay";
        return std::nullopt;
    }
    if (!body.contains("version") || !body["version"].is_number_integer() || body["version"] != kVersion) {
        error = "it is a replay of version " + (body.contains("version") ? body["version"].dump() : "none") +
                "; this build plays version " + std::to_string(kVersion);
        return std::nullopt;
    }
    const std::string stored = body.value("checksum", "");
    body.erase("checksum");
    if (stored != Checksum(body)) {
        error = "its checksum does not match: the file is damaged";
        return std::nullopt;
    }
    try {
        ReplayFile r;
        r.recordedAt = body.at("recordedAt").get<std::string>();
        r.randomState = body.at("random").get<std::string>();
        r.startRecord = body.at("record");
        r.seconds = body.at("seconds").get<double>();
        r.carHash = body.at("carHash").get<std::string>();
        r.garageModels = body.at("models").get<std::string>() == "garage";
        r.coinsEarned = OptionalCount(body, "coinsEarned");
        r.minigamesWon = OptionalCount(body, "minigamesWon");
        if (!r.startRecord.is_object() || !r.startRecord.contains("progressData")) {
            error = "it holds no player's record to start from";
            return std::nullopt;
        }
        auto input = eng::InputRecording::FromJson(nlohmann::json(body.at("input")), error);
        if (!input) return std::nullopt;
        r.input = std::move(*input);
        return r;
    } catch (const std::exception& e) {
        error = std::string("a member is missing or of the wrong kind (") + e.what() + ")";
        return std::nullopt;
    }
}

std::optional<ReplayFile> ReplayFile::Read(const std::string& path, std::string& error) {
    const eng::RegularFile::Result file = eng::RegularFile::Read(path, kMaxBytes);
    if (file.status != eng::RegularFile::Status::Ok) {
        error = file.error;
        return std::nullopt;
    }
    return Parse(file.text, error);
}
