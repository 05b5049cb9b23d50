/*
 * Turns locale variables into a short language code and matches it against the available ones. The
 * locale settles first whether translation applies at all; only then is the preference list
 * walked, with the locale's own code as the last try before the fallback.
 */
#include "engine/core/Language.h"

#include <algorithm>
#include <cctype>

namespace eng {

std::string Language::CodeOf(std::string_view locale) {
    // Without a separator `end` is npos and substr keeps the whole text.
    const std::size_t end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    if (code.size() < 2 || code.size() > 3) return "";
    std::string lower;
    for (char c : code) {
        // The cast matters: isalpha and tolower are undefined for negative char values.
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string Language::FromEnvironment(const std::vector<std::string>& available, const std::string& fallback,
                                      const Getenv& getenv) {
    std::string locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        // A variable set to empty text counts as unset, so the next one is tried.
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // This comes before LANGUAGE is read, so "C.UTF-8" gives the fallback even when LANGUAGE is
    // "es".
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return fallback;
    const auto known = [&](const std::string& code) {
        return std::find(available.begin(), available.end(), code) != available.end();
    };
    if (const char* list = getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string code = CodeOf(rest.substr(0, colon));
            if (known(code)) return code;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    const std::string code = CodeOf(locale);
    return known(code) ? code : fallback;
}

}  // namespace eng
