#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

class BackgroundFileWriter;

// A small store of named settings, kept as one JSON object in a file the
// program names (the app opens <Paths::configPath()>/settings.json).
//
// - Every key is optional: a getter gives the caller's fallback when the
//   key is absent or holds another kind of value (a warning says so, once
//   per key). A number that is a whole value counts as an integer.
// - Keys the program does not know are kept and written back unchanged, so
//   an older build never erases what a newer one stored.
// - A file that cannot be used (not JSON, not an object, nested absurdly,
//   not an ordinary file) is kept aside as "<file>.corrupt-<date>-<time>"
//   with a warning, and the defaults are used.
// - Each Set writes the whole object at once, atomically and off the
//   calling thread (AtomicFile through a BackgroundFileWriter); a store
//   without a path keeps its values in memory only.
// - A file that holds a password (kSecretKey) is readable by its owner
//   alone (0600): made so when it is read (with a warning when it was not)
//   and written so; a copy kept aside as unusable is made private too.
//
// Typical use: `SettingsStore::Shared().GetString("quality", "high")`.
class SettingsStore {
public:
    using Json = nlohmann::ordered_json;
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxDepth = 32;
    static constexpr const char* kSecretKey = "cloudPassword";

    // A store read from `path`; empty: in memory only.
    explicit SettingsStore(std::string path = {});
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The process's store: in memory until the app opens its file.
    static SettingsStore& Shared();
    static void OpenShared(std::string path);

    const std::string& path() const { return path_; }
    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    double GetNumber(std::string_view key, double fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;

    // Each stores the value and saves the file.
    void SetString(std::string_view key, std::string value);
    void SetInt(std::string_view key, int value);
    void SetNumber(std::string_view key, double value);
    void SetBool(std::string_view key, bool value);
    void Remove(std::string_view key);

    // Waits until every change so far is on the disk; failed writes are
    // logged as errors.
    void Flush();

private:
    void Load();
    bool holdsSecret() const;
    static void KeepPrivate(const std::string& file);
    void Set(std::string_view key, Json value);
    void Save();
    void ReportFailures();
    // The value at `key` when it has the kind `wanted` accepts, else null
    // (after the one warning for a wrong kind).
    const Json* Find(std::string_view key, bool (*wanted)(const Json&), const char* kind) const;

    std::string path_;
    Json values_ = Json::object();
    std::unique_ptr<BackgroundFileWriter> writer_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace eng
