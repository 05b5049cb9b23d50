#include "game/garage/GarageCameraController.h"

void GarageCameraController::ActivateObjectByIndex(int index) {
    for (int i = 0; i < static_cast<int>(gameObjects.size()); ++i)
        if (eng::GameObject* set = gameObjects[i].get()) set->SetActive(i == index);
}
