/*
 * Sets up one wheel at start, working purely from object names and hierarchy. The wheel's parent
 * is the pivot, whose name tells the side and leads to the matching brake pad elsewhere on the
 * car. A failed lookup ends the pad placement but leaves the wheel's turn in place.
 */
#include "game/vehicle/InitWheelSetup.h"

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

bool IsLeft(const std::string& name) {
    return name.find("FL") != std::string::npos || name.find("RL") != std::string::npos;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

void InitWheelSetup::Start() {
    eng::Transform* pivot = transform().parent();
    // Done before the pad is placed, because the disc hangs under this wheel and moves with the
    // turn.
    if (pivot && IsLeft(pivot->gameObject().name())) transform().Rotate({0.0f, 180.0f, 0.0f});
    if (!ajustarPastillaFreno) return;
    if (!pivot) {
        eng::Log::Error("El GameObject portador del script no tiene un padre");
        return;
    }
    PlaceBrakePad(*pivot);
}

// The pad sits on the car beside the pivot, named after the pivot's first
// two words ("Pivot FL" for "Pivot FL Wheel").
void InitWheelSetup::PlaceBrakePad(eng::Transform& pivot) {
    const eng::Transform* disc = transform().Find("Disco de Freno");
    if (!disc) {
        eng::Log::Error("No se encontró el gameobject Pastilla de Freno Pivote");
        return;
    }
    const std::vector<std::string> words = Words(pivot.gameObject().name());
    if (words.size() < 2) {
        eng::Log::Error("El nombre del padre del GameObject no tiene suficientes palabras para la comparación");
        return;
    }
    const eng::Transform* car = pivot.parent();
    // For "Pivot FL Wheel" this looks for "Pivot FL Pastilla" under the pivot's parent, so word
    // order and spelling in the scene matter.
    eng::Transform* padPivot = car ? car->Find(words[0] + " " + words[1] + " Pastilla") : nullptr;
    if (!padPivot) {
        eng::Log::Error("No se encontró el gameobject Pastilla de Freno Pivote");
        return;
    }
    eng::Transform* pad = padPivot->Find("Pastilla de Freno");
    if (!pad) return;
    pad->SetPosition(disc->position());
    if (pad->parent() && IsLeft(pad->parent()->gameObject().name())) {
        // Read after the world position is set, so the 0.04 shift along the parent's x axis is
        // added to the disc's place and not to the old one.
        eng::Vector3 local = pad->localPosition();
        local.x += 0.04f;
        pad->SetLocalPosition(local);
    }
}
