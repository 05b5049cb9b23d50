/*
 * Turns one text setting into a games services backend: Create sorts the text into off, URL or
 * folder and hands URLs to CreateWebDav, which gathers the login before building the service.
 * Control reaches KeepSettingsPrivate only when the password is taken from the settings. The
 * caller owns the result, and null means no cloud saves.
 */
#include "engine/platform/GamesServicesFactory.h"

#include <sys/stat.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/FolderGamesServices.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/WebDavGamesServices.h"

namespace eng {
namespace {

bool IsUrl(const std::string& text) { return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0; }

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null;
    // unset and empty therefore look the same to the caller.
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
    Log::Info("Cloud saved games: " + services->Describe());
    return services;
}

std::unique_ptr<GamesServices> GamesServicesFactory::CreateWebDav(const std::string& url,
                                                                  const SettingsStore& settings) {
    WebDavGamesServices::Credentials login{Environment("BOOSTFIELD_CLOUD_USER"),
                                           Environment("BOOSTFIELD_CLOUD_PASSWORD")};
    // User and password fall back separately, so a user name from the environment can pair with a
    // password from the settings.
    if (login.user.empty()) login.user = settings.GetString("cloudUser", "");
    if (login.password.empty() && settings.Has("cloudPassword")) {
        login.password = settings.GetString("cloudPassword", "");
        KeepSettingsPrivate(settings);
    }
    return std::make_unique<WebDavGamesServices>(url, std::move(login));
}

void GamesServicesFactory::KeepSettingsPrivate(const SettingsStore& settings) {
    struct stat info {};
    if (settings.path().empty() || ::stat(settings.path().c_str(), &info) != 0) return;
    // 077 covers the group and other bits: 0600 & 077 is 0, so nothing happens, while 0644 & 077
    // is 044 and the file is set to 0644 & 0700 = 0600.
    if ((info.st_mode & 077) == 0) return;
    if (::chmod(settings.path().c_str(), info.st_mode & 0700) == 0)
        Log::Warning("Settings file " + settings.path() + " holds a password and could be read by others; it is now private to you (mode 0600)");
    else
        Log::Warning("Settings file " + settings.path() + " holds a password and can be read by others; make it private with chmod 600");
}

}  // namespace eng
