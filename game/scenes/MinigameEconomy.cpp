/*
 * Returns the fee and reward tables, indexed alike by level: level 3 costs 900 and pays 2200
 * coins.
 */
#include "game/scenes/MinigameEconomy.h"

std::vector<float> MinigameEconomy::EntryCosts() { return {200, 400, 600, 900, 1200, 1600, 2000, 1000}; }

std::vector<eng::Vector3> MinigameEconomy::Rewards() {
    return {{500, 1, 2},  {1000, 1, 3}, {1500, 2, 4},  {2200, 2, 5},
            {3000, 3, 6}, {4000, 3, 8}, {5000, 4, 10}, {2500, 1, 3}};
}
