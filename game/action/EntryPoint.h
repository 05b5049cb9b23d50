#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DataController;

// Marks an entry point of the arena: the object that carries a minigame
// and, below it, the "EntryPoint" start trigger and the wider
// "EntryPoint Zone" approach trigger. It has no behaviour of its own.
class EntryPoint : public eng::Component {
public:
    eng::Handle<DataController> dataController;

    void Awake() override;
};
