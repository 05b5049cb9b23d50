/*
 * Checks how a language is picked from environment variables, how a catalog answers plain and
 * plural lookups, and how labels follow the current catalog. One helper parses the same small
 * Spanish catalog for the catalog and label tests. The current catalog and culture are global, so
 * the tests that set them put an empty catalog, and where needed the environment's culture, back
 * at their end.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Culture.h"
#include "engine/core/Language.h"
#include "engine/core/MessageCatalog.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

// Two entries are rejected and land in problems: 7 is neither a text nor a set of plural forms,
// and the half plural lacks "other". The remaining three still load.
MessageCatalog Spanish(std::vector<std::string>& problems) {
    return MessageCatalog::FromJson(MessageCatalog::Json::parse(R"({
        "language": "es",
        "messages": {
            "PLAY": "JUGAR",
            "Intensity: {0:F2}": "Intensidad: {0:F2}",
            "{0} coins": {"one": "{0} moneda", "other": "{0} monedas"},
            "broken": 7,
            "half a plural": {"one": "x"}
        }})"),
                                    problems);
}

}  // namespace

TEST(Language, TheEnvironmentChoosesAsGettextDoes) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* chosen;
    };
    // LC_ALL and LC_MESSAGES each win over LANG. LANGUAGE is a list tried in order: "fr:es:en"
    // gives es because fr is not on offer. An empty LANGUAGE counts as unset, and an unknown
    // language falls back to en.
    const Case cases[] = {
        {{}, "en"},
        {{{"LANG", "es_ES.UTF-8"}}, "es"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "es_MX"}}, "es"},
        {{{"LANG", "es_ES.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "en"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:es:en"}}, "es"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "es"}}, "en"},  // a C locale ignores LANGUAGE
        {{{"LC_ALL", "POSIX"}, {"LANG", "es_ES"}}, "en"},
        {{{"LANG", "es"}, {"LANGUAGE", ""}}, "es"},
    };
    for (const Case& c : cases) {
        // Like the C function, gives null for an unset name, which differs from a name set to "".
        // The pointer leads into the case's own map, so it stays valid during the call.
        const auto getenv = [&](const char* name) -> const char* {
            const auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(Language::FromEnvironment({"en", "es"}, "en", getenv), c.chosen) << c.chosen;
    }
    EXPECT_EQ(Language::CodeOf("es_ES.UTF-8@euro"), "es");
    EXPECT_EQ(Language::CodeOf("C"), "");
}

TEST(MessageCatalog, TranslatesWhatItHasAndShowsTheRestInEnglish) {
    std::vector<std::string> problems;
    const MessageCatalog es = Spanish(problems);
    EXPECT_EQ(es.language(), "es");
    EXPECT_EQ(es.Translate("PLAY"), "JUGAR");
    EXPECT_EQ(es.Translate("STORE"), "STORE");
    // The lookup key is the English plural; the singular serves only when there is no translation.
    // The result is still a pattern with {0} in it, and zero takes the "other" form.
    EXPECT_EQ(es.Plural("{0} coin", "{0} coins", 1), "{0} moneda");
    EXPECT_EQ(es.Plural("{0} coin", "{0} coins", 0), "{0} monedas");
    EXPECT_EQ(MessageCatalog().Plural("{0} coin", "{0} coins", 1), "{0} coin");
    EXPECT_TRUE(es.Has("{0} coins"));
    EXPECT_FALSE(es.Has("broken"));
    EXPECT_EQ(problems.size(), 2u) << "the number and the half plural are named";
    problems.clear();
    // An array at the top level yields an empty catalog and one problem instead of an exception.
    EXPECT_TRUE(MessageCatalog::FromJson(MessageCatalog::Json::array(), problems).Keys().empty());
    EXPECT_EQ(problems.size(), 1u);
}

TEST(MessageCatalog, LabelsShowTheCurrentLanguageAndFollowAChange) {
    Text label;
    label.SetText("PLAY");
    EXPECT_EQ(label.text(), "PLAY");
    std::vector<std::string> problems;
    MessageCatalog::SetCurrent(Spanish(problems));
    // Nothing touched the label since SetText: it keeps the English source and looks up its text
    // in whichever catalog is current.
    EXPECT_EQ(label.text(), "JUGAR");
    EXPECT_EQ(label.source(), "PLAY");
    Text later;
    later.SetText("PLAY");
    EXPECT_EQ(later.text(), "JUGAR");
    MessageCatalog::SetCurrent(MessageCatalog());
    EXPECT_EQ(label.text(), "PLAY");
    EXPECT_EQ(later.text(), "PLAY");
}

// A formatted label keeps its pattern and values: a change of language
// (which brings its culture) shows both anew.
TEST(MessageCatalog, AFormattedLabelTranslatesItsPatternAndKeepsItsValues) {
    // Fixed first so that the decimal point in "0.80" does not depend on the machine's locale.
    Culture::SetCurrent(Culture::EnglishUnitedStates());
    Text label;
    label.SetFormat("Intensity: {0:F2}", 0.8f);
    EXPECT_EQ(label.text(), "Intensity: 0.80");
    EXPECT_EQ(label.source(), "Intensity: {0:F2}");
    std::vector<std::string> problems;
    MessageCatalog::SetCurrent(Spanish(problems));
    // The catalog supplies the Spanish pattern and the culture supplies the comma in "0,80", so
    // both have to be switched.
    Culture::SetCurrent(Culture::SpanishSpain());
    EXPECT_EQ(label.text(), "Intensidad: 0,80");
    label.SetText("PLAY");
    EXPECT_EQ(label.text(), "JUGAR") << "a plain text again";
    MessageCatalog::SetCurrent(MessageCatalog());
    Culture::SetCurrent(Culture::FromEnvironment());
}
