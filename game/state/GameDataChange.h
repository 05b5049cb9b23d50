#pragma once

// What an operation of the data controller has just done to the live
// record, announced through DataController::OnGameDataChanged. The record
// does not know who shows it: the garage and the arena listen and pick
// from the change what to redraw, which sound to play and which window to
// open, each for the scene it belongs to.
struct GameDataChange {
    enum class Kind {
        BalanceChanged,   // a balance was paid from, granted or exchanged
        PriceRefused,     // a price could not be paid: nothing changed
        CarStateChanged,  // a car became ready to unlock or was unlocked
        CarUpgraded,      // an upgrade or a slot of the selected car was bought
        CarCustomised,    // a wheel model or body paint was bought for the car on show
        WheelsPainted,    // paint was bought for the wheels of the car on show
        TotalsAsked,      // a caller asks for the balances to be shown again
        RecordReplaced,   // a loaded record (the cloud's merge) replaced the live one
    };

    Kind kind;
    // A refused price: the balance short of it ("coins", "gems",
    // "power-ups") and the price; none when the store was asked for as such.
    const char* shortOf = nullptr;
    int price = 0;
};
