#pragma once

class CarSceneSettings;
namespace eng {
class GameObject;
}

// The garage's car settings: its car stands on the platform as a still show
// model, skills and nitrous off, brake lights fully lit.
class ShowroomSettings {
public:
    static CarSceneSettings& Place(eng::GameObject& sceneObject);
};
