/*
 * Gives render tests a world whose finished frames land in a vector instead of on a screen. The
 * render system built here is given a backend that appends each frame it is asked to draw; Draw()
 * advances the world by one sixtieth of a second and returns the newest entry.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"

// Keeps a copy of every frame it is handed.
class RecordingBackend : public eng::RenderBackend {
public:
    explicit RecordingBackend(std::vector<eng::RenderFrame>& frames) : frames_(frames) {}
    bool drawsFrames() const override { return true; }
    void Draw(const eng::RenderFrame& frame) override { frames_.push_back(frame); }
    bool Capture(eng::RgbaImage&) override { return false; }

private:
    std::vector<eng::RenderFrame>& frames_;
};

// A world whose frames are recorded instead of drawn, with helpers for
// cameras and cubes.
struct RenderFixture {
    eng::World world;
    std::vector<eng::RenderFrame> frames;
    // Needs world and frames already built, so it must stay declared after both.
    eng::RenderSystem& render = world.AddSystem<eng::RenderSystem>(std::make_unique<RecordingBackend>(frames));
    eng::MeshPtr cube = eng::MeshBuilder::Box({1, 1, 1});

    eng::Camera& AddCamera(const char* name, float depth) {
        eng::Camera& c = world.CreateGameObject(name).AddComponent<eng::Camera>();
        c.depth = depth;
        return c;
    }
    // Without a material given, each cube gets one of its own, so such cubes share only the mesh.
    eng::MeshRenderer& AddCube(const char* name, eng::Vector3 at,
                               eng::MaterialPtr material = std::make_shared<eng::Material>()) {
        eng::GameObject& go = world.CreateGameObject(name);
        go.transform().SetPosition(at);
        return go.AddComponent<eng::MeshRenderer>(cube, std::move(material));
    }
    // The reference lasts until the next recorded frame, which may move the vector's storage; with
    // drawing switched off there may be no entry to return.
    const eng::RenderFrame& Draw() {
        world.Frame(1.0f / 60.0f);
        return frames.back();
    }
};
