#pragma once

#include <memory>
#include <string>

#include "engine/services/GamesServices.h"

namespace eng {

class SettingsStore;

// Makes the games services that a text names (the --cloud option or the
// settings key "cloud"):
// - "off": none (null; the game then runs on its local save alone);
// - an "http://" or "https://" URL: WebDavGamesServices on that folder,
//   with the login from the environment (BOOSTFIELD_CLOUD_USER,
//   BOOSTFIELD_CLOUD_PASSWORD), else from the settings keys "cloudUser" and
//   "cloudPassword" (SettingsStore keeps a file that holds it private);
// - empty: the folder `defaultFolder` (<data folder>/cloud);
// - anything else: that folder, FolderGamesServices.
// The choice is logged, never the password.
class GamesServicesFactory {
public:
    static std::unique_ptr<GamesServices> Create(const std::string& where, const std::string& defaultFolder,
                                                 const SettingsStore& settings);

private:
    static std::unique_ptr<GamesServices> CreateWebDav(const std::string& url, const SettingsStore& settings);
};

}  // namespace eng
