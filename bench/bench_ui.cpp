// Cost of the UI per frame: building the draw list of a HUD-sized screen
// (rounded panels, icons, filled bars and rings, labels whose numbers
// change every frame, buttons), and one pointer move, which hit-tests the
// whole screen.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace eng;

// Parents the object first, then places its rectangle, and returns it so that callers can chain
// the component that makes it an image, label or button.
GameObject& Element(World& world, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& o = world.CreateGameObject("Element");
    o.transform().SetParent(&parent.transform(), false);
    o.AddComponent<RectTransform>().Place(anchor, position, size);
    return o;
}

// `panels` panels, each with an icon, a ring, a bar, two labels and a button.
void BuildHud(World& world, int panels) {
    GameObject& canvas = world.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int p = 0; p < panels; ++p) {
        // Six panels to a row, filled left to right: the remainder picks the column and the
        // integer division the row. Panel 7 lands in column 1 of row 1, at x = 200 + 300 = 500 and
        // y = -150 - 250 = -400.
        GameObject& panel =
            Element(world, canvas, {0, 1}, {200.0f + 300.0f * (p % 6), -150.0f - 250.0f * (p / 6)}, {280, 220});
        auto& back = panel.AddComponent<Image>();
        back.sprite = Sprite::Panel(18);
        back.SetColor({0.08f, 0.1f, 0.14f, 0.8f});
        Element(world, panel, {0, 1}, {40, -40}, {48, 48}).AddComponent<Image>().sprite =
            Sprite::IconOf(Sprite::Icon::Coin);
        auto& ring = Element(world, panel, {1, 1}, {-50, -50}, {70, 70}).AddComponent<Image>();
        ring.sprite = Sprite::RingOf(0.2f);
        // The fill amount is set on a Filled image, here swept radially; the bar below uses the
        // same type but keeps the default fill method.
        ring.type = Image::Type::Filled;
        ring.fillMethod = Image::FillMethod::Radial360;
        ring.SetFillAmount(0.65f);
        auto& bar = Element(world, panel, {0.5f, 0}, {0, 30}, {240, 20}).AddComponent<Image>();
        bar.sprite = Sprite::Panel(10);
        bar.type = Image::Type::Filled;
        bar.SetFillAmount(0.4f);
        Element(world, panel, {0.5f, 0.5f}, {0, 20}, {240, 50}).AddComponent<Text>().SetText("12345");
        Element(world, panel, {0.5f, 0.5f}, {0, -20}, {240, 30}).AddComponent<Text>().SetText("x 3");
        GameObject& button = Element(world, panel, {0.5f, 0}, {0, 70}, {160, 40});
        button.AddComponent<Image>().sprite = Sprite::Panel(12);
        button.AddComponent<Button>();
    }
}

void BM_UiBuildHud(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    auto& ui = world.AddSystem<UiSystem>(world);
    BuildHud(world, static_cast<int>(state.range(0)));
    // Collected once, after the HUD is built, so the search is not timed. The loop takes the front
    // element, so at least one panel must have been built.
    auto labels = world.FindAll<Text>();
    int frame = 0;
    for (auto _ : state) {
        // A count-up rewrites its label every frame.
        labels.front()->SetText(std::to_string(frame++ % 100000));
        // Handing the vertex pointer to the benchmark library keeps the compiler from treating the
        // built list as unused.
        benchmark::DoNotOptimize(ui.Build(1280, 720).vertices.data());
    }
    // Read after the loop, so the counts describe the last list built and show how much geometry
    // the time paid for.
    state.counters["vertices"] = static_cast<double>(ui.drawList().vertices.size());
    state.counters["commands"] = static_cast<double>(ui.drawList().commands.size());
}
// Each panel adds seven elements, itself included, so the two sizes are 42 and 168 elements below
// the canvas.
BENCHMARK(BM_UiBuildHud)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_UiPointerMove(benchmark::State& state) {
    Log::SetConsole(false);
    World world;
    auto& ui = world.AddSystem<UiSystem>(world);
    BuildHud(world, static_cast<int>(state.range(0)));
    // This benchmark makes no Build call to pass a size in, so the screen size is set directly
    // before the first move.
    ui.SetScreenSize(1280, 720);
    float x = 0.0f;
    for (auto _ : state) {
        // The pointer sweeps along one row in steps of 7, crossing panels and gaps alike. It
        // reaches 1281, one past the width, and the next step returns it to 0, so a sweep has 184
        // positions.
        x = x > 1280.0f ? 0.0f : x + 7.0f;
        ui.PointerMove(0, x, 300.0f);
    }
}
BENCHMARK(BM_UiPointerMove)->Arg(6)->Arg(24)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
