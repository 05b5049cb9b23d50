#pragma once

// A four-wheeled test car and the grounds it drives on, shared by the
// vehicle tests.
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"

namespace vehicletest {

using namespace eng;

constexpr float kStep = 0.02f;

struct Rig {
    World world;
    PhysicsSystem& physics = PhysicsSystem::Of(world);
    GameObject* car = nullptr;
    Rigidbody* rb = nullptr;
    VehicleController* vc = nullptr;

    Rig() { world.clock().fixedDeltaTime = kStep; }

    GameObject& BoxFloor(float size = 2000.0f) {
        GameObject& floor = world.CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3{size, 1, size});
        return floor;
    }

    // 1500 kg, 1.8 m by 4.2 m, wheels of 0.35 m on a 2.7 m wheelbase; the
    // car's origin rides about 0.27 m above the ground.
    GameObject& Car(Vector3 at, float yaw = 0.0f) {
        car = &world.CreateGameObject("Car");
        car->transform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        auto& chassis = car->AddComponent<BoxCollider>(Vector3{1.8f, 0.6f, 4.2f});
        chassis.SetCenter({0, 0.45f, 0});
        rb = &car->AddComponent<Rigidbody>();
        rb->SetMass(1500.0f);
        rb->SetCollisionDetection(Rigidbody::CollisionDetection::Continuous);
        vc = &car->AddComponent<VehicleController>();
        const float x = 0.8f, z = 1.35f;
        for (Vector3 p : {Vector3{-x, 0, z}, Vector3{x, 0, z}, Vector3{-x, 0, -z}, Vector3{x, 0, -z}}) {
            VehicleWheel w;
            w.position = p;
            w.front = p.z > 0;
            w.steer = w.front;
            w.drive = true;
            vc->wheels.push_back(w);
        }
        return *car;
    }

    void Run(float seconds) { world.Run(seconds, kStep); }
    float Up() const { return car->transform().up().y; }
    float Yaw() const { return car->transform().eulerAngles().y; }
};

// A flat floor of 2 m triangles: every wheel and the chassis cross seams.
inline GameObject& MeshFloor(World& world, float size, int cells) {
    std::vector<Vector3> v;
    std::vector<int> t;
    const float cell = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x)
            v.push_back({-size / 2 + cell * static_cast<float>(x), 0, -size / 2 + cell * static_cast<float>(z)});
    auto at = [cells](int x, int z) { return z * (cells + 1) + x; };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            t.insert(t.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            t.insert(t.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    GameObject& floor = world.CreateGameObject("MeshFloor");
    floor.AddComponent<MeshCollider>(std::move(v), std::move(t));
    return floor;
}

// A quarter pipe of radius r rising ahead of z = z0 from flat to vertical,
// then a vertical wall above it, as one triangle mesh.
inline GameObject& QuarterPipe(World& world, float z0, float r, float wallHeight, float width) {
    std::vector<Vector3> v;
    std::vector<int> t;
    const int segments = 24;
    std::vector<Vector3> profile;
    for (int i = 0; i <= segments; ++i) {
        const float a = 0.5f * 3.14159265f * static_cast<float>(i) / segments;
        profile.push_back({0, r - r * std::cos(a), z0 + r * std::sin(a)});
    }
    profile.push_back({0, r + wallHeight, z0 + r});
    for (const Vector3& p : profile) {
        v.push_back({-width / 2, p.y, p.z});
        v.push_back({width / 2, p.y, p.z});
    }
    for (int i = 0; i + 1 < static_cast<int>(profile.size()); ++i) {
        const int a = 2 * i, b = 2 * i + 1, c = 2 * i + 2, d = 2 * i + 3;
        t.insert(t.end(), {a, c, d});
        t.insert(t.end(), {a, d, b});
    }
    GameObject& pipe = world.CreateGameObject("QuarterPipe");
    pipe.AddComponent<MeshCollider>(std::move(v), std::move(t));
    return pipe;
}

}  // namespace vehicletest
