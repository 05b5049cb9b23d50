/*
 * Fills the replays window with one row per kept run. Build adds the picker that starts a replay,
 * reads the archive, and lets Rows lay out a header and then a button for each readable run or a
 * plain marked row for each damaged one. Pressing a button passes that run's path to the picker.
 * Build returns the first playable row so that the caller has something to select.
 */
#include "game/scenes/ReplaysWindowBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/IsoDateTime.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/ReplayPicker.h"
#include "game/scenes/GarageUiKit.h"
#include "game/startup/NewSceneLoad.h"
#include "game/state/ReplayArchive.h"

using eng::GameObject;
using eng::TextAnchor;
using eng::Vector2;
using Kit = GarageUiKit;

namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
// Rows are 64 apart and 58 high, which leaves a gap of 6. Ten of them, down to y -346, fit above
// the refusal text at -420.
constexpr float kRowWidth = 1400.0f, kRowHeight = 58.0f, kRowPitch = 64.0f, kFirstRowY = 230.0f;
// The left edge and width of each column: when, length, coins, minigames.
constexpr float kColumnX[] = {-670.0f, -90.0f, 210.0f, 450.0f};
// Every column ends 20 before the next begins: the date runs from -670 to -110 and the length
// starts at -90. The last ends at 690, just inside the row's half width of 700.
constexpr float kColumnWidth[] = {560.0f, 280.0f, 220.0f, 240.0f};

// The moment the run was kept, as this machine's clock read it then, in
// the player's culture.
std::string When(const ReplayFile& replay) {
    const auto instant = eng::IsoDateTime::Parse(replay.recordedAt);
    if (!instant) return "-";
    return eng::Culture::Current().FormatDateTime(eng::WallClock::ToLocal(*instant));
}

// A missing count shows as a dash, so that it differs from a true 0.
std::string Count(const std::optional<int>& value) { return value ? std::to_string(*value) : "-"; }

// Holds references only and lives just as long as the call to Build. The header's cells belong to
// the window and the others to their rows, yet they line up because every row is centred on the
// window's x 0.
class Rows {
public:
    Rows(GarageUiKit& kit, GameObject& window, ReplayPicker& picker) : kit_(kit), window_(window), picker_(picker) {}

    void Header() {
        const char* titles[] = {"DATE", "LENGTH", "COINS", "MINIGAMES"};
        for (int c = 0; c < 4; ++c) Cell(window_, c, titles[c], 30, Kit::kDim, kFirstRowY + 64.0f);
    }

    eng::Button& Run(int index, const ReplayArchive::Entry& entry) {
        const float y = kFirstRowY - kRowPitch * static_cast<float>(index);
        // The click outlives both Rows and the list of entries, so it keeps its own copy of the
        // path and a handle that turns null when the picker is gone.
        eng::Button& row =
            kit_.Button(window_, "PlayReplay" + std::to_string(index), kCentre, {0, y}, {kRowWidth, kRowHeight},
                        Kit::kPanel, {}, [p = eng::Handle<ReplayPicker>(&picker_), path = entry.path] {
                            if (ReplayPicker* picker = p.get()) picker->Play(path);
                        });
        // Needs an entry whose replay was read; Build sends the others to Damaged.
        const ReplayFile& r = *entry.replay;
        const std::string cells[] = {When(r), ReplayFile::ClockText(r.seconds), Count(r.coinsEarned),
                                     Count(r.minigamesWon)};
        for (int c = 0; c < 4; ++c) Literal(Cell(row.gameObject(), c, "", 32, Kit::kWhite, 0.0f), cells[c]);
        return row;
    }

    // A file that cannot be read keeps its place, named, and is no button.
    void Damaged(int index, const ReplayArchive::Entry& entry) {
        // The same step as in Run, so a damaged file takes up its slot and the rows below do not
        // move up.
        const float y = kFirstRowY - kRowPitch * static_cast<float>(index);
        GameObject& row =
            kit_.Element(window_, "DamagedReplay" + std::to_string(index), kCentre, {0, y}, {kRowWidth, kRowHeight});
        kit_.Panel(row, 24, {0.2f, 0.06f, 0.06f, 0.7f});
        Literal(Cell(row, 0, "", 28, Kit::kDim, 0.0f), std::filesystem::path(entry.path).filename().string());
        // Centred on 410 and 480 wide, it spans 170 to 650, over the coins and minigames columns
        // that this row leaves empty.
        kit_.Label(row, "Fault", "Damaged file", 30, Kit::kGold, {kColumnX[2] + 200.0f, 0}, {480, 50});
    }

private:
    eng::Text& Cell(GameObject& parent, int column, const std::string& text, float size, eng::Color color, float y) {
        return kit_.Label(parent, "Cell", text, size, color, {kColumnX[column] + kColumnWidth[column] * 0.5f, y},
                          {kColumnWidth[column], 50}, TextAnchor::MiddleLeft);
    }
    static void Literal(eng::Text& text, const std::string& value) { text.SetLiteral(value); }

    GarageUiKit& kit_;
    GameObject& window_;
    ReplayPicker& picker_;
};

}  // namespace

// Returns null when there are no runs or when all of them are damaged, so the caller must be ready
// for a window without a row to select.
eng::Selectable* ReplaysWindowBuilder::Build(GarageUiKit& kit, GameObject& window, NewSceneLoad& loader) {
    kit.Label(window, "Title", "REPLAYS", 72, Kit::kWhite, {0, 345}, {1000, 96});
    auto& picker = window.AddComponent<ReplayPicker>();
    picker.loader = &loader;
    picker.refusalText = &kit.Label(window, "ReplayRefusal", "", 36, Kit::kGold, {0, -420}, {1200, 50});
    const std::vector<ReplayArchive::Entry> runs = ReplayArchive::Runs();
    if (runs.empty()) {
        kit.Label(window, "Empty", "No runs kept yet: every drive in the arena is kept here.", 38, Kit::kDim, {0, 60},
                  {1400, 60});
        return nullptr;
    }
    Rows rows(kit, window, picker);
    rows.Header();
    eng::Selectable* first = nullptr;
    for (int i = 0; i < static_cast<int>(runs.size()); ++i) {
        const ReplayArchive::Entry& entry = runs[static_cast<std::size_t>(i)];
        if (!entry.replay) {
            rows.Damaged(i, entry);
            continue;
        }
        eng::Button& row = rows.Run(i, entry);
        // Damaged rows never get here, so this is the topmost row that can be played, not always
        // row 0.
        if (!first) first = &row;
    }
    return first;
}
