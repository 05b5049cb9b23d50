/*
 * Turns a JSON object into text that carries its own checksum, and gives the object back only when
 * format, version and checksum agree. Both directions hash the compact dump of the object without
 * its checksum member, so the hash matches only if the members and their order are unchanged.
 */
#include "game/state/VersionedJson.h"

#include <cstdint>
#include <cstdio>

#include "engine/platform/JsonText.h"

// Any change of a byte that matters changes it.
std::string VersionedJson::Checksum(const nlohmann::ordered_json& body) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : body.dump()) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string VersionedJson::Seal(nlohmann::ordered_json body) {
    // The right side is evaluated first, so the hash is taken before the member exists. The body
    // must not bring a "checksum" of its own.
    body["checksum"] = Checksum(body);
    return body.dump() + "\n";
}

std::optional<nlohmann::ordered_json> VersionedJson::Open(std::string_view text, const std::string& format, int version,
                                                          const std::string& kind, int maxDepth, std::string& error) {
    auto parsed = eng::JsonText::Parse(text, maxDepth, error);
    if (!parsed) {
        error = "it is cut short or damaged (" + error + ")";
        return std::nullopt;
    }
    nlohmann::ordered_json& body = *parsed;
    // The object test comes first because value() throws on any other JSON type.
    if (!body.is_object() || body.value("format", "") != format) {
        error = "it is no Boostfield " + kind;
        return std::nullopt;
    }
    // A version written as 1.0 would compare equal to 1; the integer test refuses it.
    if (!body.contains("version") || !body["version"].is_number_integer() || body["version"] != version) {
        error = "it is a " + kind + " of version " + (body.contains("version") ? body["version"].dump() : "none") +
                "; this build plays version " + std::to_string(version);
        return std::nullopt;
    }
    const std::string stored = body.value("checksum", "");
    body.erase("checksum");
    if (stored != Checksum(body)) {
        error = "its checksum does not match: the file is damaged";
        return std::nullopt;
    }
    return std::move(*parsed);
}
