/*
 * Picks the games services backend for one text: null for `off`, WebDAV for a web URL, a folder
 * for the rest. Create leaves the login to CreateWebDav, so only a URL ever reads it.
 */
#include "engine/services/GamesServicesFactory.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/services/FolderGamesServices.h"
#include "engine/services/WebDavGamesServices.h"

namespace eng {
namespace {

// rfind limited to position 0 can match only at the start, so this is a prefix test.
bool IsUrl(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

// getenv gives null for an unset name, and a std::string must not be built from null. Unset and
// empty therefore look alike to the caller.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::unique_ptr<GamesServices> GamesServicesFactory::Create(const std::string& where, const std::string& defaultFolder,
                                                            const SettingsStore& settings) {
    if (where == "off") {
        Log::Info("Cloud saved games: off");
        return nullptr;
    }
    std::unique_ptr<GamesServices> services =
        IsUrl(where) ? CreateWebDav(where, settings)
                     : std::make_unique<FolderGamesServices>(where.empty() ? defaultFolder : where);
    // The WebDAV service redacts its URL in Describe(), so that is logged rather than `where`.
    Log::Info("Cloud saved games: " + services->Describe());
    return services;
}

std::unique_ptr<GamesServices> GamesServicesFactory::CreateWebDav(const std::string& url,
                                                                  const SettingsStore& settings) {
    WebDavGamesServices::Credentials login{Environment("BOOSTFIELD_CLOUD_USER"),
                                           Environment("BOOSTFIELD_CLOUD_PASSWORD")};
    // User and password fall back separately: one may come from the environment and the other from
    // the settings.
    if (login.user.empty()) login.user = settings.GetString("cloudUser", "");
    if (login.password.empty()) login.password = settings.GetString(SettingsStore::kSecretKey, "");
    return std::make_unique<WebDavGamesServices>(url, std::move(login));
}

}  // namespace eng
