/*
 * Hands the save file's record to the data controller in Awake, which needs that controller's
 * instance to be set beforehand.
 */
#include "game/startup/LocalRecordLoad.h"

#include "engine/core/Assert.h"
#include "game/state/DataController.h"
#include "game/state/SaveSystem.h"

void LocalRecordLoad::Awake() {
    DataController* data = DataController::instance;
    if (!BF_ASSERT(data, "LocalRecordLoad: no DataController to load the save file into")) return;
    if (auto record = SaveSystem::LoadGameData()) data->ReplaceGameData(std::move(*record));
}
