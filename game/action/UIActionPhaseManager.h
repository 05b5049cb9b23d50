#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DataController;

// The action phase's HUD. It takes no economy decisions: it is told after
// the record has changed and shows the totals. Until its panels are drawn
// it keeps the texts of the three total labels [coins, hard currency,
// power-ups] and how often they were rewritten.
class UIActionPhaseManager : public eng::Component {
public:
    std::array<std::string, 3> currencyTotalsText;
    eng::Handle<DataController> dataController;
    int currencyUpdateCount = 0;

    void Awake() override;
    // Writes the three totals of the live record as plain integers.
    void UpdateUICurrencies();
};
