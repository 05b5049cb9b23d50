/*
 * Pins down where UI elements land in the window. A canvas turns the window size into one scale
 * factor, rect transforms place boxes in canvas units with y running up, and results are read back
 * as window pixels with y running down from the top left. Expected screen rects are therefore
 * worked out in units and multiplied by the scale. The last test leaves canvases aside and feeds
 * plain boxes to the solver that shrinks crowded groups about fixed corner points.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/ui/ShrinkApart.h"
#include "UiFixture.h"

using namespace eng;

namespace {

void ExpectRect(const UiRect& got, const UiRect& want, const char* what) {
    // A failed check reports a line in this helper, so the trace adds which case called it.
    SCOPED_TRACE(what);
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

}  // namespace

// The two ratios to the 1920x1080 reference are averaged as logarithms: a 1920x540 window gives 1
// and 0.5, and a match of 0.5 yields the square root of 0.5, about 0.707, where a plain average
// would give 0.75.
TEST(UiLayout, CanvasScaleBlendsWidthAndHeightInLogSpace) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1920, 1080, 0.5f, 1.0f},    {1280, 720, 0.5f, 2.0f / 3.0f}, {1920, 540, 0.0f, 1.0f},  // follows the width only
        {1920, 540, 1.0f, 0.5f},      // follows the height only
        {1920, 540, 0.5f, 0.70711f},  // geometric mean of 1 and 0.5
    };
    for (const Case& c : cases) {
        UiFixture f(c.w, c.h);
        Canvas& canvas = *f.canvas.GetComponent<Canvas>();
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas.RootLayout().rect.width * canvas.scaleFactor(), static_cast<float>(c.w), 0.01f);
    }
}

// Anchors pick a span of the parent, the size delta is added to that span, and the pivot is the
// point of the box that the position moves. In the top right case the pivot lands at 1910, 1070
// units, so the left edge is 1710 and the top edge, flipped for the screen, is 720 - 1070 * 2/3,
// about 6.7 pixels.
TEST(UiLayout, AnchorsPivotAndSizePlaceRectsUnderCanvasScaling) {
    UiFixture f(1280, 720);  // two thirds of the reference: 1920x1080 canvas units
    const float k = 2.0f / 3.0f;
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        UiRect screen;  // window pixels, top left origin
    } cases[] = {
        {"bottom left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10 * k, 720 - 70 * k, 100 * k, 50 * k}},
        {"top right, pivot at its corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         {1710 * k, 720 - 1070 * k, 200 * k, 100 * k}},
        {"stretched with a 20 unit inset",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20 * k, 20 * k, 1880 * k, 1040 * k}},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {640 - 50 * k, 360 - 50 * k, 100 * k, 100 * k}},
        {"bottom strip, pivot at the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 30},
         {-100, 60},
         {50 * k, 720 - 90 * k, 1820 * k, 60 * k}},
    };
    for (const Case& c : cases) {
        GameObject& o = f.Box(c.what);
        auto& rt = *o.GetComponent<RectTransform>();
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.size);
        ExpectRect(rt.screenRect(), c.screen, c.what);
    }
}

// The 400x200 panel is centred at 960, 540, so it starts at x 760 and its top is at y 640 units;
// the child covers 200 of its 400 units.
TEST(UiLayout, ChildrenLayOutInsideTheirParentAndFollowItsMoves) {
    UiFixture f(1280, 720);
    const float k = 2.0f / 3.0f;
    GameObject& panel = f.Box("Panel", nullptr, {0, 0}, {400, 200});
    GameObject& left = f.Box("LeftHalf", &panel);
    auto& rt = *left.GetComponent<RectTransform>();
    rt.SetAnchors({0, 0}, {0.5f, 1});
    rt.SetSizeDelta({0, 0});
    ExpectRect(rt.screenRect(), {760 * k, 720 - 640 * k, 200 * k, 200 * k}, "left half of the panel");

    panel.GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
    ExpectRect(rt.screenRect(), {1060 * k, 720 - 640 * k, 200 * k, 200 * k}, "after the panel moved");

    // The anchors span 200 units here, so a width of 50 needs a size delta of -150 on that axis,
    // with the other axis left alone.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_NEAR(rt.rect().width, 50, 1e-3f) << "width set whatever the anchors";
    EXPECT_NEAR(rt.rect().height, 200, 1e-3f) << "height unchanged";
}

// The bar reaches 200 units either side of its centre and only 20 up or down, so a point 150 away
// along one axis tells which way it lies.
TEST(UiLayout, TurnedAndScaledElementsAreHitWhereTheyAreDrawn) {
    UiFixture f;
    GameObject& bar = f.Box("Bar", nullptr, {0, 0}, {400, 40});
    auto& rt = *bar.GetComponent<RectTransform>();
    Vector2 centre{960, 540};
    EXPECT_TRUE(rt.ContainsScreenPoint(centre + Vector2{150, 0}));
    EXPECT_FALSE(rt.ContainsScreenPoint(centre + Vector2{0, -150}));

    bar.transform().SetLocalEulerAngles({0, 0, 90});  // now standing upright
    EXPECT_FALSE(rt.ContainsScreenPoint(centre + Vector2{150, 0}));
    EXPECT_TRUE(rt.ContainsScreenPoint(centre + Vector2{0, -150}));

    bar.transform().SetLocalScale({0.5f, 1, 1});  // half as long along its own length
    EXPECT_FALSE(rt.ContainsScreenPoint(centre + Vector2{0, -150}));
    EXPECT_TRUE(rt.ContainsScreenPoint(centre + Vector2{0, -90}));

    bar.transform().SetLocalScale({0, 1, 1});
    EXPECT_FALSE(rt.ContainsScreenPoint(centre)) << "an element scaled to nothing is hit nowhere";
}

TEST(UiLayout, ObjectsOutsideAnyCanvasHaveNoLayout) {
    UiFixture f;
    GameObject& loose = f.world.CreateGameObject("Loose");
    auto& rt = loose.AddComponent<RectTransform>();
    EXPECT_FALSE(rt.layout().valid);
    EXPECT_FALSE(rt.ContainsScreenPoint({0, 0}));
}

// Groups at the window's corners, 1000x600 pixels: only the two that run
// into each other shrink, toward their own corners, until they part; one
// that runs out of the window shrinks until it is back inside.
TEST(UiLayout, CrowdedGroupsShrinkTowardTheirCornersUntilTheyPart) {
    const UiRect window{0, 0, 1000, 600};
    struct Case {
        const char* what;
        std::vector<ShrinkApart::Piece> pieces;
        std::vector<bool> shrunk;
    } cases[] = {
        {"room for all",
         {{0, {20, 20, 300, 80}}, {1, {680, 20, 300, 80}}, {2, {20, 500, 200, 80}}},
         {false, false, false}},
        {"the top bar runs into itself",
         {{0, {20, 20, 600, 80}}, {1, {500, 20, 480, 80}}, {2, {20, 500, 200, 80}}},
         {true, true, false}},
        {"out of the window",
         {{0, {20, 20, 300, 80}}, {1, {680, 20, 300, 80}}, {2, {20, 500, 1100, 80}}},
         {false, false, true}},
    };
    const std::vector<Vector2> pivots{{0, 0}, {1000, 0}, {0, 600}};
    for (const Case& c : cases) {
        const std::vector<float> scales = ShrinkApart::Solve(pivots, c.pieces, {}, window, 0.0f, 0.35f);
        std::vector<UiRect> boxes;
        for (const ShrinkApart::Piece& p : c.pieces) {
            const float s = scales[static_cast<std::size_t>(p.group)];
            const Vector2 o = pivots[static_cast<std::size_t>(p.group)];
            // Scaling about the pivot keeps the corner in place: at 0.9 a box at x 500 with its
            // pivot at 1000 moves to 550, while its width goes from 480 to 432.
            boxes.push_back({o.x + (p.box.x - o.x) * s, o.y + (p.box.y - o.y) * s, p.box.width * s, p.box.height * s});
        }
        // In the second case the edges meet where 620 * s equals 1000 - 500 * s, near 0.89 for an
        // equal shrink; the third case reaches x 1120 and needs about the same. Groups with room
        // must not drop below 1 at all.
        for (std::size_t g = 0; g < scales.size(); ++g) {
            EXPECT_EQ(scales[g] < 1.0f, c.shrunk[g]) << c.what << ": group " << g;
            EXPECT_GT(scales[g], 0.5f) << c.what << ": group " << g << " shrinks no more than it must";
        }
        EXPECT_LE(boxes[0].xMax(), boxes[1].x + 0.5f) << c.what;
        for (const UiRect& b : boxes) EXPECT_LE(b.xMax(), window.xMax() + 0.5f) << c.what;
    }
}
