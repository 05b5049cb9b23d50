/*
 * Checks the two pure functions behind a flip: Choose() turns a stick position into a flip, and
 * FlatDirection() turns a vector into a level unit direction.
 */
#include <gtest/gtest.h>

#include "game/vehicle/FlipChooser.h"

using Flip = FlipChooser::Flip;

// Stick x is right and y is forward. Forward or rearward needs |y| to be strictly larger than |x|.
TEST(FlipChooser, TheLargerStickAxisChoosesAndTiesGoSideways) {
    struct Case {
        const char* name;
        eng::Vector2 stick;
        Flip flip;
    };
    const Case cases[] = {
        {"centred", {0.0f, 0.0f}, Flip::None},
        {"exactly the dead length forward", {0.0f, 0.3f}, Flip::None},
        {"exactly the dead length sideways", {-0.3f, 0.0f}, Flip::None},
        {"just past the dead length", {0.0f, 0.301f}, Flip::Forward},
        {"full back", {0.0f, -1.0f}, Flip::Rearward},
        {"full right", {1.0f, 0.0f}, Flip::Right},
        {"mostly left, a little forward", {-0.8f, 0.5f}, Flip::Left},
        {"mostly forward, a little right", {0.5f, 0.8f}, Flip::Forward},
        {"diagonal forward right", {0.7f, 0.7f}, Flip::Right},
        {"diagonal back left", {-0.7f, -0.7f}, Flip::Left},
    };
    for (const Case& c : cases) EXPECT_EQ(FlipChooser::Choose(c.stick), c.flip) << c.name;
}

TEST(FlipChooser, FlatDirectionDropsTheHeightAndVanishesWhenVertical) {
    // Without its height the vector is (3, 0, 4), of length 5, hence 0.6 and 0.8. A tiny remainder
    // gives zero instead of being scaled up to length 1.
    eng::Vector3 flat = FlipChooser::FlatDirection({3.0f, 5.0f, 4.0f});
    EXPECT_NEAR(flat.x, 0.6f, 1e-6f);
    EXPECT_EQ(flat.y, 0.0f);
    EXPECT_NEAR(flat.z, 0.8f, 1e-6f);
    EXPECT_EQ(FlipChooser::FlatDirection({0.0f, -1.0f, 0.000001f}), eng::Vector3::zero());
}
