#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The interface language a desktop program takes from its environment, as
// gettext chooses it: the locale is the first set of LC_ALL, LC_MESSAGES
// and LANG; a "C" or "POSIX" locale (or none) means the program's own
// language; otherwise LANGUAGE, a list such as "es:en", comes first, then
// the locale's own language.
class Language {
public:
    using Getenv = std::function<const char*(const char*)>;

    // The first language of the environment's choice that is `available`,
    // else `fallback`. Codes are two letters ("es", "en").
    static std::string FromEnvironment(const std::vector<std::string>& available, const std::string& fallback,
                                       const Getenv& getenv);
    // "es_ES.UTF-8" -> "es", "en" -> "en", "C" -> "".
    static std::string CodeOf(std::string_view locale);
};

}  // namespace eng
