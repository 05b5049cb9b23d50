/*
 * Keeps a handle to the shared data controller on waking.
 */
#include "game/action/EntryPoint.h"

#include "game/state/DataController.h"

void EntryPoint::Awake() { dataController = DataController::instance; }
