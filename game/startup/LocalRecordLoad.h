#pragma once

#include "engine/core/Component.h"

// Makes the save file the live record of the data controller as the
// scene wakes, when there is a save file; without one the controller keeps
// the new player's record. Placed right after the data controller, so that
// every later component of the scene already sees the loaded record.
class LocalRecordLoad : public eng::Component {
public:
    void Awake() override;
};
