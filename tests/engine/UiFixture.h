#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

// A world with a UI system and one canvas at the reference resolution, and
// helpers that place UI elements by their centre in canvas units.
struct UiFixture {
    eng::World world;
    eng::UiSystem& ui;
    eng::GameObject& canvas;

    explicit UiFixture(int width = 1920, int height = 1080)
        : ui(world.AddSystem<eng::UiSystem>(world)), canvas(MakeCanvas(world, "Canvas", 0)) {
        ui.SetScreenSize(width, height);
    }

    static eng::GameObject& MakeCanvas(eng::World& w, const std::string& name, int sortOrder) {
        eng::GameObject& c = w.CreateGameObject(name);
        c.AddComponent<eng::Canvas>().sortOrder = sortOrder;
        return c;
    }

    // An element anchored at its parent's centre, `centre` away from it.
    eng::GameObject& Box(const std::string& name, eng::GameObject* parent = nullptr, eng::Vector2 centre = {},
                         eng::Vector2 size = {200, 100}) {
        eng::GameObject& o = world.CreateGameObject(name);
        o.transform().SetParent(&(parent ? *parent : canvas).transform(), false);
        o.AddComponent<eng::RectTransform>().Place({0.5f, 0.5f}, centre, size);
        return o;
    }

    eng::Button& AddButton(const std::string& name, int& clicks, eng::GameObject* parent = nullptr,
                           eng::Vector2 centre = {}, eng::Vector2 size = {200, 100}) {
        eng::GameObject& o = Box(name, parent, centre, size);
        o.AddComponent<eng::Image>();
        auto& b = o.AddComponent<eng::Button>();
        b.onClick.Subscribe([&clicks] { ++clicks; });
        return b;
    }

    // The window pixel at the centre of an element.
    static eng::Vector2 Centre(const eng::GameObject& o) {
        return o.GetComponent<eng::RectTransform>()->screenRect().center();
    }

    void Click(eng::Vector2 at, int pointer = 0) {
        ui.PointerDown(pointer, at.x, at.y);
        ui.PointerUp(pointer, at.x, at.y);
    }
};
