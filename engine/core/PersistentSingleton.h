#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

// The persistent-singleton pattern: the first instance of T to wake stores
// itself in `instance` and its object survives scene loads; a later
// instance destroys its own object as it wakes. Derive as
// `class DataController : public PersistentSingleton<DataController>` and
// call `PersistentSingleton::Awake()` first when overriding Awake.
template <class T>
class PersistentSingleton : public Component {
public:
    static T* instance;

    // True when this instance was a duplicate and is being destroyed; a
    // derived Awake returns at once then.
    bool isDuplicate() const { return duplicate_; }

    void Awake() override {
        if (instance && instance != this) {
            duplicate_ = true;
            // Deactivated at once so nothing else on it wakes or runs, then
            // destroyed with the frame's other destruction.
            gameObject().SetActive(false);
            world().Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        world().DontDestroyOnLoad(gameObject());
    }

    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    bool duplicate_ = false;
};

template <class T>
T* PersistentSingleton<T>::instance = nullptr;

}  // namespace eng
