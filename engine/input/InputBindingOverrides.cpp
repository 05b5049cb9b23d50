/*
 * Keeps a list of rebindings that lies over an action asset: it reads and writes the list as JSON,
 * edits it, and works out which path a binding answers to. Two kinds of entry share a binding id,
 * a replacement and an added control, told apart by the added flag. Load, Assign and Reserve pass
 * the list through DropReserved, while Rebind and Add refuse reserved controls up front. Edits
 * draw a new revision through Touch.
 */
#include "engine/input/InputBindingOverrides.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/input/ControlName.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputControl.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/JsonText.h"
#include "engine/platform/RegularFile.h"

namespace eng {
namespace {

using Json = JsonText::Json;

// A missing member and one of another type both read as an empty string, so callers need only test
// for emptiness.
std::string Member(const Json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The binding with this id, and the map and action it belongs to.
struct Spot {
    // These point into the asset and hold only while its maps, actions and bindings stay where
    // they are; all are null when no binding matched.
    const InputActionMap* map = nullptr;
    const InputAction* action = nullptr;
    const InputBinding* binding = nullptr;
};

// Searches in file order and the first match wins. An empty id matches nothing, so a binding that
// has no id cannot be found through one.
Spot Locate(const InputActionAsset& asset, std::string_view id) {
    for (const InputActionMap& map : asset.actionMaps())
        for (const InputAction& action : map.actions())
            for (const InputBinding& binding : action.bindings())
                if (!id.empty() && binding.id == id) return {&map, &action, &binding};
    return {};
}

// Whole: an object with an action, an id and a path that names a control,
// and "added", when there, true or false.
std::optional<InputBindingOverrides::Entry> WholeEntry(const Json& e, std::string& why) {
    if (!e.is_object()) {
        why = "a rebinding that is no object";
        return std::nullopt;
    }
    const auto added = e.find("added");
    const bool hasAdded = added != e.end();
    // The type is tested before get<bool>(), which throws on anything but a boolean; a wrong type
    // is then refused by the test below.
    InputBindingOverrides::Entry entry{Member(e, "action"), Member(e, "id"), Member(e, "path"),
                                       hasAdded && added->is_boolean() && added->get<bool>()};
    if (entry.action.empty() || entry.id.empty() || entry.path.empty() || (hasAdded && !added->is_boolean()))
        why = "a rebinding of the wrong kind: " + e.dump().substr(0, 80);
    else if (!InputControl::Parse(entry.path))
        why = "a rebinding to the unknown control \"" + entry.path + "\"";
    else
        return entry;
    return std::nullopt;
}

}  // namespace

// More lenient than FromValue: a bad entry costs only itself, and a path that names no control is
// let through, to be ignored when the asset applies it.
std::optional<std::vector<InputBindingOverrides::Entry>> InputBindingOverrides::FromJson(std::string_view text,
                                                                                         std::string& error) {
    const std::optional<Json> root = JsonText::Parse(text, kMaxDepth, error);
    if (!root) return std::nullopt;
    // For a root that is no object, end() stands in for the search result, so the next test covers
    // both wrong shapes.
    const auto list = root->is_object() ? root->find("bindings") : root->end();
    if (list == root->end() || !list->is_array()) {
        error = "it has no \"bindings\" list";
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (const Json& e : *list) {
        // The object tests matter because value() throws on any other type. Comparing with true
        // holds only for the boolean true, so a missing flag, a string or the number 1 makes a
        // replacement.
        Entry entry{e.is_object() ? Member(e, "action") : "", e.is_object() ? Member(e, "id") : "",
                    e.is_object() ? Member(e, "path") : "", e.is_object() && e.value("added", Json()) == true};
        if (entry.id.empty() || entry.path.empty())
            Log::Warning("A binding override without an id or a path is ignored: " + e.dump().substr(0, 80));
        else
            entries.push_back(std::move(entry));
    }
    return entries;
}

std::string InputBindingOverrides::ToJson() const { return ToValue(entries_).dump(2) + "\n"; }

Json InputBindingOverrides::ToValue(const std::vector<Entry>& entries) {
    // An explicit array makes an empty set write as [] and not as null, which both readers would
    // refuse.
    Json list = Json::array();
    for (const Entry& e : entries) {
        list.push_back({{"action", e.action}, {"id", e.id}, {"path", e.path}});
        if (e.added) list.back()["added"] = true;
    }
    return Json{{"bindings", list}};
}

std::optional<std::vector<InputBindingOverrides::Entry>> InputBindingOverrides::FromValue(const Json& value,
                                                                                          std::string& error) {
    const auto list = value.is_object() ? value.find("bindings") : value.end();
    if (list == value.end() || !list->is_array()) {
        error = "it has no \"bindings\" list";
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (const Json& e : *list) {
        // One bad entry discards the whole set, with WholeEntry's reason left in error.
        std::optional<Entry> entry = WholeEntry(e, error);
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

void InputBindingOverrides::Assign(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    Touch();
    DropReserved();
}

// The counter is shared by all instances: if one set draws 5, an edit to another draws 6. It is
// atomic so that sets edited on different threads cannot draw the same number. The first drawn is
// 1, which leaves 0 for a set never touched.
void InputBindingOverrides::Touch() {
    static std::atomic<int> last{0};
    revision_ = ++last;
}

bool InputBindingOverrides::Load(const std::string& path) {
    path_ = path;
    entries_.clear();
    // Entries are cleared and a revision drawn before the file is read, so readers notice the
    // change even when the file is missing or unusable.
    Touch();
    RegularFile::Result file = RegularFile::Read(path, kMaxBytes);
    // Only Missing means no file. One that cannot be read or parsed still counts as found, and
    // goes on to be moved aside below.
    fileFound_ = file.status != RegularFile::Status::Missing;
    if (!fileFound_) return true;
    std::string error = file.error;
    std::optional<std::vector<Entry>> entries;
    if (file.status == RegularFile::Status::Ok) entries = FromJson(file.text, error);
    if (entries) {
        entries_ = std::move(*entries);
        DropReserved();
        return true;
    }
    std::string aside, asideError;
    // Once the file is moved, a later Save to this path does not replace it. If the move fails,
    // the warning carries that reason instead of the new name.
    const bool kept = FileAside::Move(path, aside, asideError);
    Log::Warning("The control rebindings in " + path + " cannot be used (" + error +
                 "); the asset's bindings are used" + (kept ? "; the file is kept as " + aside : "; " + asideError));
    return false;
}

// The new list replaces the earlier one. Entries dropped under an earlier list do not come back.
void InputBindingOverrides::Reserve(std::vector<std::string> paths) {
    reserved_ = std::move(paths);
    DropReserved();
}

bool InputBindingOverrides::IsReserved(std::string_view path) const {
    for (const std::string& r : reserved_)
        if (ControlName::Equal(r, path)) return true;
    return false;
}

// Warns in a first pass and erases in a second, while the entries are still intact for the
// message. The revision changes only if something was removed, so reserving unused controls does
// not make readers apply the list again.
void InputBindingOverrides::DropReserved() {
    const auto reserved = [this](const Entry& e) { return IsReserved(e.path); };
    for (const Entry& e : entries_)
        if (reserved(e))
            Log::Warning("The control rebindings in " + path_ + " give " + e.action + " " + e.path +
                         ", which the game keeps for itself; that rebinding is ignored");
    if (std::erase_if(entries_, reserved) > 0) Touch();
}

bool InputBindingOverrides::Save(std::string& error) const {
    // The path comes from Load, so a set filled only through Assign has nowhere to save to.
    if (path_.empty()) {
        error = "no file for the control rebindings";
        return false;
    }
    return AtomicFile::Write(path_, ToJson(), error);
}

std::optional<std::string> InputBindingOverrides::Find(std::string_view bindingId) const {
    for (const Entry& e : entries_)
        if (e.id == bindingId && !e.added) return e.path;
    return std::nullopt;
}

std::vector<std::string> InputBindingOverrides::AddedPaths(std::string_view bindingId) const {
    std::vector<std::string> paths;
    for (const Entry& e : entries_)
        if (e.id == bindingId && e.added) paths.push_back(e.path);
    return paths;
}

// Looks at the entries here and not at the asset's overridePath, so an edit counts before it has
// been applied to the asset. An unknown id without an entry gives an empty string.
std::string InputBindingOverrides::EffectivePath(const InputActionAsset& asset, std::string_view bindingId) const {
    if (auto path = Find(bindingId)) return *path;
    const Spot spot = Locate(asset, bindingId);
    return spot.binding ? spot.binding->path : std::string();
}

// Only the binding's own map is searched, so one key used in two maps is no conflict. Composites
// are skipped because their path names a kind, not a control. Added controls are not compared
// here; Rebind deals with those.
std::optional<InputBindingOverrides::Conflict> InputBindingOverrides::FindConflict(const InputActionAsset& asset,
                                                                                   std::string_view bindingId,
                                                                                   std::string_view newPath) const {
    const Spot self = Locate(asset, bindingId);
    if (!self.map) return std::nullopt;
    for (const InputAction& action : self.map->actions())
        for (const InputBinding& other : action.bindings())
            if (other.id != bindingId && !other.isComposite &&
                ControlName::Equal(EffectivePath(asset, other.id), newPath))
                return Conflict{other.id, self.map->name() + "/" + action.name()};
    return std::nullopt;
}

bool InputBindingOverrides::Rebind(const InputActionAsset& asset, std::string_view bindingId, std::string_view newPath,
                                   std::optional<Conflict>* swapped) {
    const Spot self = Locate(asset, bindingId);
    if (!self.binding || self.binding->isComposite || !InputControl::Parse(newPath) || IsReserved(newPath))
        return false;
    // The order matters: the other binding must get this one's old path before this one changes.
    // With Throttle on w and Brake on s, moving Throttle to s first puts Brake on w, then Throttle
    // on s.
    const std::optional<Conflict> conflict = FindConflict(asset, bindingId, newPath);
    if (conflict) Set(asset, conflict->id, EffectivePath(asset, bindingId));
    Set(asset, bindingId, newPath);
    // The binding now answers to the one control, which no other binding
    // of its map keeps as an extra.
    std::erase_if(entries_, [&](const Entry& e) {
        // Only added entries are erased, so the replacements just set survive, as do extras in
        // other maps. Set has already drawn a revision for this edit.
        return e.added &&
               (e.id == bindingId || (Locate(asset, e.id).map == self.map && ControlName::Equal(e.path, newPath)));
    });
    if (swapped) *swapped = conflict;
    return true;
}

bool InputBindingOverrides::Add(const InputActionAsset& asset, std::string_view bindingId, std::string_view path) {
    const Spot spot = Locate(asset, bindingId);
    if (!spot.binding || spot.binding->isComposite || !InputControl::Parse(path) || IsReserved(path)) return false;
    // The new path is compared with the extras and the effective path, so adding it twice succeeds
    // without a second entry or a new revision. Unlike Rebind, this does not look at what other
    // bindings use.
    std::vector<std::string> answers = AddedPaths(bindingId);
    answers.push_back(EffectivePath(asset, bindingId));
    for (const std::string& p : answers)
        if (ControlName::Equal(p, path)) return true;
    entries_.push_back({spot.map->name() + "/" + spot.action->name(), std::string(bindingId), std::string(path), true});
    Touch();
    return true;
}

// An override equal to the asset's own path is no override at all; what
// was added to the binding stays.
void InputBindingOverrides::Set(const InputActionAsset& asset, std::string_view bindingId, std::string_view newPath) {
    const Spot spot = Locate(asset, bindingId);
    // Erasing first leaves no older replacement beside the new one, and setting the asset's own
    // path leaves none at all.
    EraseReplacement(bindingId);
    if (!spot.binding || ControlName::Equal(spot.binding->path, newPath)) return;
    entries_.push_back({spot.map->name() + "/" + spot.action->name(), std::string(bindingId), std::string(newPath)});
}

void InputBindingOverrides::EraseReplacement(std::string_view bindingId) {
    std::erase_if(entries_, [&](const Entry& e) { return e.id == bindingId && !e.added; });
    Touch();
}

// Removes the replacement and the extras alike, where EraseReplacement leaves the extras.
void InputBindingOverrides::Reset(std::string_view bindingId) {
    std::erase_if(entries_, [&](const Entry& e) { return e.id == bindingId; });
    Touch();
}

void InputBindingOverrides::ResetAll() {
    entries_.clear();
    Touch();
}

}  // namespace eng
