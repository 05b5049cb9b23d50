/*
 * Settles which language the interface uses and makes its catalog and culture current for the
 * whole program. Choose turns the stored setting or the environment into a known code, and Apply
 * takes that code and installs it. Apply also records the result in g_current, which Current
 * reports and which is English until Apply has run.
 */
#include "game/state/InterfaceLanguage.h"

#include <algorithm>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/MessageCatalog.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RegularFile.h"

namespace {

constexpr const char* kEnglish = "en";
constexpr std::size_t kMaxCatalogBytes = 1 << 20;
constexpr int kMaxCatalogDepth = 8;

std::string g_current = kEnglish;

// The culture of the language, unless the locale's culture already speaks it.
const eng::Culture& CultureOf(const std::string& code) {
    const eng::Culture& environment = eng::Culture::FromEnvironment();
    if (environment.name().rfind(code, 0) == 0) return environment;
    return code == "es" ? eng::Culture::SpanishSpain() : eng::Culture::EnglishUnitedStates();
}

// Assigns `catalog` only on success, so after a failure the caller still holds the empty one it
// passed in. Problems found inside a parsed catalog are logged as warnings and do not make the
// load fail.
bool Load(const std::string& code, eng::MessageCatalog& catalog) {
    const std::string path = InterfaceLanguage::CatalogPath(code);
    const eng::RegularFile::Result file = eng::RegularFile::Read(path, kMaxCatalogBytes);
    std::string error = file.error;
    std::optional<eng::JsonText::Json> json;
    if (file.status == eng::RegularFile::Status::Ok) json = eng::JsonText::Parse(file.text, kMaxCatalogDepth, error);
    if (!json) {
        eng::Log::Error("Interface language " + code + " not loaded from " + path + ": " + error + "; English is used");
        return false;
    }
    std::vector<std::string> problems;
    catalog = eng::MessageCatalog::FromJson(*json, problems);
    for (const std::string& problem : problems) eng::Log::Warning("Interface language " + code + ": " + problem);
    return true;
}

}  // namespace

const std::vector<std::string>& InterfaceLanguage::Available() {
    static const std::vector<std::string> codes{kEnglish, "es"};
    return codes;
}

std::string InterfaceLanguage::Choose(const std::string& stored, const eng::Language::Getenv& getenv) {
    const auto& codes = Available();
    if (std::find(codes.begin(), codes.end(), stored) != codes.end()) return stored;
    return eng::Language::FromEnvironment(codes, kEnglish, getenv);
}

std::string InterfaceLanguage::Apply(const std::string& code) {
    eng::MessageCatalog catalog;
    // English reads no file. Its empty catalog is still installed below, which clears away that of
    // a language applied earlier.
    const std::string used = code == kEnglish || !Load(code, catalog) ? kEnglish : code;
    eng::MessageCatalog::SetCurrent(std::move(catalog));
    eng::Culture::SetCurrent(CultureOf(used));
    g_current = used;
    eng::Log::Info("Interface language: " + used);
    return used;
}

// Refers to the shared string itself, so a later Apply changes what a kept reference shows.
const std::string& InterfaceLanguage::Current() { return g_current; }

std::string InterfaceLanguage::CatalogPath(const std::string& code) {
    return eng::Paths::assetsPath() + "/i18n/" + code + ".json";
}
