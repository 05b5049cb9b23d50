/*
 * Keeps settings as a JSON object in memory, which the getters read and the setters change. Load
 * fills it once, during construction; after that the file is only written. Each change goes
 * through Set or Remove to Save, which hands the whole text to the background writer. Failures of
 * that writer surface later, on the calling thread, when Save or Flush runs ReportFailures.
 */
#include "engine/platform/SettingsStore.h"

#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundFileWriter.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/RegularFile.h"

namespace eng {
namespace {

bool IsString(const SettingsStore::Json& v) { return v.is_string(); }
bool IsNumber(const SettingsStore::Json& v) { return v.is_number(); }
bool IsBoolean(const SettingsStore::Json& v) { return v.is_boolean(); }

// 3, 3.0 and 3e0 are all the whole number 3; 3.5 and 1e10 are not an int.
bool IsInt(const SettingsStore::Json& v) {
    // The value is compared as a double, which holds every int exactly, so one test covers all
    // number kinds and the range.
    if (v.is_number_integer() || v.is_number_unsigned() || v.is_number_float()) {
        const double d = v.get<double>();
        return std::floor(d) == d && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
    }
    return false;
}

// Holds the pointer rather than the store itself, so that OpenShared can swap in another one.
std::unique_ptr<SettingsStore>& SharedStore() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<SettingsStore>();
    return store;
}

}  // namespace

SettingsStore::SettingsStore(std::string path)
    : path_(std::move(path)), writer_(std::make_unique<BackgroundFileWriter>()) {
    if (!path_.empty()) Load();
}

// The writer drains its queue as it is destroyed; failures at exit go
// unreported, since the log may already be gone.
SettingsStore::~SettingsStore() = default;

SettingsStore& SettingsStore::Shared() { return *SharedStore(); }

// Replaces and destroys the previous store, so references obtained from Shared() before this call
// must no longer be used. Values set in the earlier store are not carried over.
void SettingsStore::OpenShared(std::string path) { SharedStore() = std::make_unique<SettingsStore>(std::move(path)); }

void SettingsStore::Load() {
    RegularFile::Result file = RegularFile::Read(path_, kMaxFileBytes);
    // No file yet is the normal first start: no warning, and the object stays empty.
    if (file.status == RegularFile::Status::Missing) return;
    std::string error = file.error;
    if (file.status == RegularFile::Status::Ok) {
        std::optional<Json> json = JsonText::Parse(file.text, kMaxDepth, error);
        // Arrays, numbers and other valid JSON are refused too, since settings are looked up by
        // key.
        if (json && json->is_object()) {
            values_ = std::move(*json);
            // Must follow the move above, because holdsSecret looks in values_.
            if (holdsSecret()) KeepPrivate(path_);
            return;
        }
        // Parse's reason lacks a subject, so a text nested too deeply reads "it is nested deeper
        // than 32 levels".
        error = json ? "it is not a JSON object" : "it is " + error;
    }
    std::string aside, moveError;
    // The file has to leave its place here, or the next Save would write over it.
    if (FileAside::Move(path_, aside, moveError)) {
        // What cannot be read may still hold a password.
        if (struct stat info{}; ::lstat(aside.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::chmod(aside.c_str(), 0600);
        Log::Warning("Settings file " + path_ + " is unusable (" + error + "); kept as " + aside + ", defaults used");
    } else
        Log::Warning("Settings file " + path_ + " is unusable (" + error +
                     "), defaults used; it could not be moved aside: " + moveError);
}

bool SettingsStore::Has(std::string_view key) const { return values_.contains(key); }

bool SettingsStore::holdsSecret() const { return values_.contains(kSecretKey); }

void SettingsStore::KeepPrivate(const std::string& file) {
    struct stat info {};
    // chmod follows links, so lstat makes sure first that the path itself is an ordinary file. A
    // file without group and other permissions needs no change.
    if (::lstat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || (info.st_mode & 077) == 0) return;
    // Keeps the owner's bits and drops the rest: 0644 becomes 0600.
    if (::chmod(file.c_str(), info.st_mode & 0700) == 0)
        Log::Warning("Settings file " + file +
                     " holds a password and could be read by others; it is now private to you (mode 0600)");
    else
        Log::Warning("Settings file " + file +
                     " holds a password and can be read by others; make it private with chmod 600");
}

// The pointer leads into values_ and holds only until the next change, so the getters copy the
// value out at once.
const SettingsStore::Json* SettingsStore::Find(std::string_view key, bool (*wanted)(const Json&),
                                               const char* kind) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    if (wanted(*it)) return &*it;
    // insert reports whether the key is new in warned_, which limits the warning to the first
    // wrong read. warned_ is mutable because the getters are const.
    if (warned_.insert(std::string(key)).second)
        Log::Warning("Setting \"" + std::string(key) + "\" is not " + kind + "; its default is used");
    return nullptr;
}

std::string SettingsStore::GetString(std::string_view key, std::string fallback) const {
    const Json* v = Find(key, IsString, "a text");
    return v ? v->get<std::string>() : std::move(fallback);
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const Json* v = Find(key, IsInt, "a whole number");
    // Read as a double so that 3.0 works as well; IsInt has already checked the range, which keeps
    // the cast defined.
    return v ? static_cast<int>(v->get<double>()) : fallback;
}

double SettingsStore::GetNumber(std::string_view key, double fallback) const {
    const Json* v = Find(key, IsNumber, "a number");
    return v ? v->get<double>() : fallback;
}

bool SettingsStore::GetBool(std::string_view key, bool fallback) const {
    const Json* v = Find(key, IsBoolean, "true or false");
    return v ? v->get<bool>() : fallback;
}

void SettingsStore::SetString(std::string_view key, std::string value) { Set(key, Json(std::move(value))); }
void SettingsStore::SetInt(std::string_view key, int value) { Set(key, Json(value)); }
void SettingsStore::SetNumber(std::string_view key, double value) {
    // JSON has no infinity or NaN; such a value would be written as null.
    if (std::isfinite(value)) Set(key, Json(value));
}
void SettingsStore::SetBool(std::string_view key, bool value) { Set(key, Json(value)); }

void SettingsStore::Remove(std::string_view key) {
    // Removing an absent key changes nothing, so nothing is written.
    if (values_.erase(std::string(key)) > 0) Save();
}

void SettingsStore::Set(std::string_view key, Json value) {
    // Adds the key or replaces its value; the ordered object keeps an existing key in its place in
    // the file.
    values_[std::string(key)] = std::move(value);
    // A value set now has the right kind; a later wrong one warns again.
    if (auto it = warned_.find(key); it != warned_.end()) warned_.erase(it);
    Save();
}

void SettingsStore::Save() {
    // Earlier background writes may have failed since the last call, and this is where a run of
    // setters gets to log them.
    ReportFailures();
    if (path_.empty()) return;
    // Text that is not valid UTF-8 gets replacement characters; the default handler would throw.
    // The access is chosen anew for each save, so it follows the password being set or removed.
    writer_->Write(path_, values_.dump(4, ' ', false, Json::error_handler_t::replace) + "\n",
                   holdsSecret() ? AtomicFile::Access::OwnerOnly : AtomicFile::Access::Keep);
}

void SettingsStore::Flush() {
    // The wait comes first, since a write still in the queue has no failure to report yet.
    writer_->Flush();
    ReportFailures();
}

void SettingsStore::ReportFailures() {
    if (!writer_->hasFailures()) return;
    for (const std::string& failure : writer_->TakeFailures()) Log::Error("Settings not saved: " + failure);
}

}  // namespace eng
