#pragma once

#include <string>
#include <string_view>

#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMeshBuilder.h"

namespace eng {

class World;

// The UI of a world: lays out and draws its canvases and routes input to
// their controls. Add it once: `world.AddSystem<UiSystem>(world)`.
//
// Drawing is on demand: the renderer calls Build(width, height) once per
// frame after the 3D scene and draws the list it returns; a headless run
// never asks and spends nothing on the UI's triangles. The list and the
// images it points to stay valid until the next Build.
//
// Input: the window loop or input glue calls the pointer, navigation and
// text entry points between frames, in window pixels (origin top left);
// handlers (onClick and the like) run inside those calls. Layout and hit
// tests use the window size of the last Build or SetScreenSize.
class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);

    const UiDrawList& Build(int screenWidth, int screenHeight);
    const UiDrawList& drawList() const { return list_; }

    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(int width, int height);

    EventSystem& events() { return events_; }
    const EventSystem& events() const { return events_; }

    void PointerMove(int pointer, float x, float y) { events_.PointerMove(pointer, {x, y}); }
    void PointerDown(int pointer, float x, float y) { events_.PointerDown(pointer, {x, y}); }
    void PointerUp(int pointer, float x, float y) { events_.PointerUp(pointer, {x, y}); }
    void PointerCancel(int pointer) { events_.PointerCancel(pointer); }
    void Navigate(MoveDirection direction) { events_.Navigate(direction); }
    void Submit() { events_.Submit(); }
    void Cancel() { events_.Cancel(); }
    void TextInput(std::string_view utf8) { events_.TextInput(utf8); }
    void Backspace() { events_.Backspace(); }
    // The scripted `click NAME`: see EventSystem::ClickByName.
    bool ClickByName(const std::string& objectName) { return events_.ClickByName(objectName); }

    void AfterUpdate(World&) override { events_.KeepFocus(); }
    void SceneUnloading(World&) override { events_.Reset(); }

private:
    World& world_;
    Vector2 screenSize_{1280.0f, 720.0f};
    EventSystem events_;
    SpriteLibrary sprites_;
    GlyphAtlas glyphs_;
    UiDrawList list_;
    UiMeshBuilder builder_;
};

}  // namespace eng
