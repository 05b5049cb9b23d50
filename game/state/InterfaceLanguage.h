#pragma once

#include <string>
#include <vector>

#include "engine/core/Language.h"

// The language of the interface's words: English, the game's own, or
// Spanish from the catalog `assets/i18n/es.json`. The settings key
// "language" ("en" or "es") is the player's choice; without it the
// environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) decides. Numbers
// follow the language too: a language other than the locale's brings its
// own culture. The log keeps its texts whatever the language.
class InterfaceLanguage {
public:
    static constexpr const char* kSettingsKey = "language";

    // "en" first.
    static const std::vector<std::string>& Available();
    // The stored choice when it is one of Available(), else the
    // environment's.
    static std::string Choose(const std::string& stored, const eng::Language::Getenv& getenv);
    // Makes `code` the interface's language and returns the code in use: a
    // catalog that is missing or broken is reported and English is used.
    static std::string Apply(const std::string& code);
    // The language in use.
    static const std::string& Current();
    // The catalog file of `code`.
    static std::string CatalogPath(const std::string& code);
};
