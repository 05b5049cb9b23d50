#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// The words of the interface in one language, keyed by their English
// text: `{"language": "es", "messages": {"PLAY": "JUGAR", "{0} coins":
// {"one": "{0} moneda", "other": "{0} monedas"}}}`. A plural is keyed by
// its English "other" form. A text the catalog lacks is shown in English,
// so a missing translation never blanks a label. The default catalog is
// English itself. Labels translate what they are given through the
// current catalog (eng::Text), and follow a change of it.
class MessageCatalog {
public:
    using Json = nlohmann::ordered_json;

    MessageCatalog() = default;
    // The catalog in `json`; entries that are neither text nor a plural
    // object are left out and named in `problems`.
    static MessageCatalog FromJson(const Json& json, std::vector<std::string>& problems);

    // "" for the English default.
    const std::string& language() const { return language_; }
    bool Has(const std::string& english) const;
    std::string Translate(const std::string& english) const;
    // `one` for a count of one, else `other` (English and Spanish share
    // the rule), translated.
    std::string Plural(const std::string& one, const std::string& other, long long count) const;
    // Every English key, in no particular order.
    std::vector<std::string> Keys() const;

    static const MessageCatalog& Current();
    static void SetCurrent(MessageCatalog catalog);
    // Changes with every SetCurrent, so that labels know to translate again.
    static unsigned Revision();
    // Current().Translate(english).
    static std::string Tr(const std::string& english);
    // Hears every text Tr is asked for (none: stop), so that a test can
    // list the texts a scene shows that a catalog lacks.
    static void ObserveRequests(std::function<void(const std::string&)> observer);

private:
    struct Forms {
        std::string one, other;
    };
    std::string language_;
    std::unordered_map<std::string, std::string> messages_;
    std::unordered_map<std::string, Forms> plurals_;
};

}  // namespace eng
