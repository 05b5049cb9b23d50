/*
 * Reads the save file and hands its record to the DataController; a missing controller is logged
 * first and leaves the file unread.
 */
#include "game/startup/LocalRecordLoad.h"

#include "engine/core/Log.h"
#include "game/state/DataController.h"
#include "game/state/SaveSystem.h"

void LocalRecordLoad::Awake() {
    DataController* data = DataController::instance;
    if (!data) {
        eng::Log::Error("LocalRecordLoad: no DataController to load the save file into");
        return;
    }
    if (auto record = SaveSystem::LoadGameData()) data->ReplaceGameData(std::move(*record));
}
