#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/JsonText.h"

namespace eng {

class InputActionAsset;

// The player's control rebindings, kept apart from the action asset (which
// is never written) in the input package's binding-override shape:
//
//     {"bindings":[{"action":"CarMain/Throttle","id":"<binding id>","path":"<Keyboard>/w"}]}
//
// Each entry replaces the path of the asset's binding with that id; a part
// of a composite (the "up" of a WASD vector) is a binding of its own, so
// composites rebind part by part. An entry marked `"added": true` instead
// gives a binding one more control beside its own path (a second key for
// the throttle, the left arrow beside A for a vector's left); a composite
// itself takes none, its parts do. Applying
// them is the asset's job
// (InputActionAsset::ApplyOverrides); an entry whose id or path the asset
// does not know is ignored there with a warning, and kept in the file.
//
// The rebinding operations take the asset whose bindings they change, to
// find ids, the asset's own paths and conflicts. Changes stay in memory
// until Save, which replaces the file atomically.
//
// A program may reserve controls it reads itself (Reserve): an entry that
// names one is refused with a warning, whether the file had it before or
// after the reservation, and is left out of the file at the next Save;
// Rebind and Add refuse them too.
class InputBindingOverrides {
public:
    struct Entry {
        std::string action;  // "Map/Action", as the file has it
        std::string id;
        std::string path;
        bool added = false;  // one more control, not a replacement
        bool operator==(const Entry&) const = default;
    };
    // Another binding of the same map that already answers to a path.
    struct Conflict {
        std::string id;
        std::string action;
    };
    static constexpr std::size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxDepth = 16;

    // Reads `path` and remembers it for Save. A missing file is no
    // rebinding; a file that cannot be used is kept aside (see FileAside)
    // with a warning and the asset's bindings are used. False when the file
    // exists but could not be used.
    bool Load(const std::string& path);
    // Whether the latest Load found a file there (rebindings of the
    // player's own, none at all included), rather than no file.
    bool fileFound() const { return fileFound_; }
    bool Save(std::string& error) const;
    const std::string& path() const { return path_; }

    // Controls no entry may name, e.g. "<Keyboard>/f1"; the entries that
    // name one are dropped now, each with a warning.
    void Reserve(std::vector<std::string> paths);
    const std::vector<std::string>& reserved() const { return reserved_; }
    bool IsReserved(std::string_view path) const;

    const std::vector<Entry>& entries() const { return entries_; }
    // The override of a binding, none when it keeps the asset's path.
    std::optional<std::string> Find(std::string_view bindingId) const;
    // The controls added to a binding beside its path, in the order added.
    std::vector<std::string> AddedPaths(std::string_view bindingId) const;
    // The path a binding of `asset` answers to, with its override.
    std::string EffectivePath(const InputActionAsset& asset, std::string_view bindingId) const;
    // Changes on every edit, so that readers know to apply them again;
    // no two sets of overrides share one, so a reader that switches to
    // another set (a replay's) applies that too.
    int revision() const { return revision_; }
    // Puts `entries` in place of all (a replayed run's rebindings); those
    // that name a reserved control are dropped, as from a file.
    void Assign(std::vector<Entry> entries);

    std::optional<Conflict> FindConflict(const InputActionAsset& asset, std::string_view bindingId,
                                         std::string_view newPath) const;
    // Binds `bindingId` to `newPath` alone, without the controls added to
    // it. A binding of the same map that had that path takes this one's
    // old path instead (the two swap), and its id is returned; one that
    // had it added loses it. False when the asset has no such binding or
    // the path names no control, or a reserved one.
    bool Rebind(const InputActionAsset& asset, std::string_view bindingId, std::string_view newPath,
                std::optional<Conflict>* swapped = nullptr);
    // Adds `path` to the controls of the binding `bindingId` (a plain one
    // or a composite's part), which keeps its own; nothing changes when it
    // answers to `path` already. False when the asset has no such binding,
    // it is a composite, or the path names no control, or a reserved one.
    bool Add(const InputActionAsset& asset, std::string_view bindingId, std::string_view path);
    // Back to the asset's path and nothing added: one binding, or all.
    void Reset(std::string_view bindingId);
    void ResetAll();

    // The file's text for these entries.
    std::string ToJson() const;
    // Entries from the file's text; none with the reason in `error`. An
    // entry without an id or a path is left out with a warning.
    static std::optional<std::vector<Entry>> FromJson(std::string_view text, std::string& error);
    // The file's value for `entries`, and back, for a file that keeps a set
    // of rebindings inside it (a replay): there every entry must be whole
    // and name a control, or none is read and `error` says which is not.
    static JsonText::Json ToValue(const std::vector<Entry>& entries);
    static std::optional<std::vector<Entry>> FromValue(const JsonText::Json& value, std::string& error);

private:
    void Set(const InputActionAsset& asset, std::string_view bindingId, std::string_view newPath);
    void EraseReplacement(std::string_view bindingId);
    void DropReserved();
    void Touch();

    std::string path_;
    std::vector<Entry> entries_;
    std::vector<std::string> reserved_;
    int revision_ = 0;
    bool fileFound_ = false;
};

}  // namespace eng
