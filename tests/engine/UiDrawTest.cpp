/*
 * Builds small UI trees and inspects the draw list that comes out: vertex colours, draw order,
 * covered area, clip rectangles and the images it refers to. Each test sets up elements through
 * the fixture, calls Build and reads the returned list. The screen matches the canvas reference
 * resolution, so one canvas unit is one window pixel and the canvas centre is at (960, 540), with
 * y growing downwards. One test keeps its reference to the list across two builds and relies on
 * the second build refilling that same list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/RectMask.h"
#include "UiFixture.h"

using namespace eng;

namespace {

// Colours are packed with red in the lowest byte and alpha in the highest.
int AlphaOf(std::uint32_t rgba) { return static_cast<int>(rgba >> 24); }
int RedOf(std::uint32_t rgba) { return static_cast<int>(rgba & 0xff); }

// Area covered by the triangles of the list, in window pixels.
float CoveredArea(const UiDrawList& list) {
    // Half the cross product of two edges is a triangle's area. The absolute value makes winding
    // irrelevant, but overlapping triangles count twice, and neither clipping nor transparent
    // pixels are taken into account.
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const UiVertex& a = list.vertices[list.indices[i]];
        const UiVertex& b = list.vertices[list.indices[i + 1]];
        const UiVertex& c = list.vertices[list.indices[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

TEST(UiDraw, NestedCanvasGroupsMultiplyTheirAlpha) {
    struct Case {
        float outer, inner, image;
    } cases[] = {{1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 1.0f}, {0.5f, 0.4f, 1.0f}, {0.5f, 0.4f, 0.5f}, {0.0f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        UiFixture f;
        GameObject& outer = f.Box("Outer", nullptr, {0, 0}, {800, 600});
        outer.AddComponent<CanvasGroup>().SetAlpha(c.outer);
        GameObject& inner = f.Box("Inner", &outer);
        inner.AddComponent<CanvasGroup>().SetAlpha(c.inner);
        inner.AddComponent<Image>().SetColor({1, 1, 1, c.image});

        float want = c.outer * c.inner * c.image;
        // The image's own alpha is not part of the group value; it only enters the vertex colour
        // below.
        EXPECT_NEAR(CanvasGroup::EffectiveAlpha(inner), c.outer * c.inner, 1e-6f);
        const UiDrawList& list = f.ui.Build(1920, 1080);
        // A product of 0 must remove the quad altogether, so there is no vertex left to check.
        if (want == 0.0f) {
            EXPECT_TRUE(list.vertices.empty()) << "nothing is drawn under a group at alpha 0";
            continue;
        }
        ASSERT_EQ(list.vertices.size(), 4u);
        // Half a step of slack accepts either rounding: 0.5 * 255 = 127.5 may be stored as 127 or
        // 128.
        for (const UiVertex& v : list.vertices) EXPECT_NEAR(AlphaOf(v.rgba), want * 255.0f, 0.5f) << want;
    }
}

TEST(UiDraw, ListRunsBackToFrontAcrossCanvasesAndTheHierarchy) {
    UiFixture f;
    GameObject& overlay = UiFixture::MakeCanvas(f.world, "Overlay", 1);
    auto colour = [](float r) { return Color(r, 0, 0, 1); };
    f.Box("OverlayPanel", &overlay).AddComponent<Image>().SetColor(colour(0.8f));
    GameObject& parent = f.Box("Parent");
    parent.AddComponent<Image>().SetColor(colour(0.2f));
    f.Box("Child", &parent).AddComponent<Image>().SetColor(colour(0.4f));
    f.Box("Sibling").AddComponent<Image>().SetColor(colour(0.6f));
    overlay.SetActive(false);
    // An inactive object outside both canvases must not disturb the build either.
    f.world.CreateGameObject("Hidden").SetActive(false);

    std::vector<int> reds;
    auto order = [&] {
        reds.clear();
        const UiDrawList& list = f.ui.Build(1920, 1080);
        // A plain quad is two triangles, so six indices; the first vertex of each is enough to
        // identify it by its red value, such as 0.2 * 255 = 51.
        for (std::size_t i = 0; i < list.indices.size(); i += 6)
            reds.push_back(RedOf(list.vertices[list.indices[i]].rgba));
        return reds;
    };
    // A parent comes before its child, and the child before the parent's next sibling. The
    // inactive overlay adds nothing.
    EXPECT_EQ(order(), (std::vector<int>{51, 102, 153}));
    overlay.SetActive(true);
    EXPECT_EQ(order(), (std::vector<int>{51, 102, 153, 204})) << "the higher sort order draws last";
    const UiDrawList& list = f.ui.Build(1920, 1080);
    ASSERT_EQ(list.commands.size(), 1u) << "untextured quads merge into one command";
    EXPECT_EQ(list.commands[0].indexCount, list.indices.size());
}

TEST(UiDraw, FilledImagesCoverTheirFillAmount) {
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        float amount;
    } cases[] = {
        {"horizontal quarter", Image::FillMethod::Horizontal, Image::Left, 0.25f},
        {"vertical from the top", Image::FillMethod::Vertical, Image::Top, 0.6f},
        {"radial, less than a quadrant", Image::FillMethod::Radial360, Image::RadialTop, 0.1f},
        {"radial, most of a turn", Image::FillMethod::Radial360, Image::RadialBottom, 0.85f},
        {"radial, empty", Image::FillMethod::Radial360, Image::RadialLeft, 0.0f},
        {"radial, full", Image::FillMethod::Radial360, Image::RadialLeft, 1.0f},
    };
    for (const Case& c : cases) {
        UiFixture f;
        auto& image = f.Box(c.what, nullptr, {0, 0}, {200, 200}).AddComponent<Image>();
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        // A square: the radial sweep covers the same share of the area as
        // of the turn only where the rect is cut symmetrically, so compare
        // quadrant-aligned amounts exactly and others loosely.
        float area = CoveredArea(f.ui.Build(1920, 1080));
        // Example: 0.1 of a turn is 36 degrees, which cuts a triangle of 100 * 100 * tan(36°) / 2,
        // about 3633 pixels, from the 200 by 200 square. That is 0.091 of the area rather than
        // 0.1, hence the wider tolerance for partial radial fills. Empty and full ones must match
        // closely.
        float tolerance = c.method == Image::FillMethod::Radial360 && c.amount > 0 && c.amount < 1 ? 0.1f : 0.001f;
        EXPECT_NEAR(area / (200 * 200), c.amount, tolerance) << c.what;
    }
}

TEST(UiDraw, RadialFillStartsAtItsOriginAndTurnsTheWayAsked) {
    UiFixture f;
    auto& image = f.Box("Ring", nullptr, {0, 0}, {200, 200}).AddComponent<Image>();
    // The ring's hole is in its image, not in the geometry, so the area measured below is still
    // that of a whole quadrant.
    image.sprite = Sprite::RingOf(0.2f);
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.fillOrigin = Image::RadialTop;
    image.SetFillAmount(0.25f);
    for (bool clockwise : {true, false}) {
        // The same image is rebuilt with only the direction changed, so the quarter must flip from
        // the right of x = 960 to the left.
        image.fillClockwise = clockwise;
        const UiDrawList& list = f.ui.Build(1920, 1080);
        ASSERT_FALSE(list.vertices.empty());
        EXPECT_NEAR(CoveredArea(list), 100 * 100, 1.0f);
        for (const UiVertex& v : list.vertices) {
            EXPECT_LE(v.y, 540.01f) << "a quarter from the top stays in the upper half";
            if (clockwise)
                EXPECT_GE(v.x, 959.99f) << "clockwise from the top sweeps the right";
            else
                EXPECT_LE(v.x, 960.01f) << "anticlockwise sweeps the left";
        }
        ASSERT_EQ(list.images.size(), 1u);
        // A command refers to its texture by index into the list's images.
        EXPECT_EQ(list.commands[0].image, 0);
    }
}

TEST(UiDraw, RoundedPanelsKeepTheirCornerRadiusAtAnySize) {
    // The panel's corner is given in canvas units and measured in pixels, so the check needs a
    // scale of 1.
    UiFixture f(1920, 1080);
    auto& image = f.Box("Panel", nullptr, {0, 0}, {400, 100}).AddComponent<Image>();
    image.sprite = Sprite::Panel(20);
    const UiDrawList& list = f.ui.Build(1920, 1080);
    ASSERT_EQ(list.vertices.size(), 9u * 4u) << "nine slices";
    ASSERT_EQ(list.images.size(), 1u);
    const UiImage& sprite = *list.images[0];
    EXPECT_EQ(sprite.width * sprite.height * 4, static_cast<int>(sprite.rgba.size()));
    // Pixels are four bytes each with alpha last, so byte 3 is the alpha of the first pixel.
    EXPECT_EQ(sprite.rgba[3], 0) << "the image's corner is outside the rounded shape";
    EXPECT_EQ(sprite.rgba[(64 * sprite.width + 64) * 4 + 3], 255) << "its middle is solid";
    // The bottom-left corner slice spans exactly the radius.
    float minX = 1e9f, maxXOfCorner = 0;
    // Each slice has four vertices of its own, and the corner slice is the first one emitted.
    for (std::size_t i = 0; i < 4; ++i) minX = std::min(minX, list.vertices[i].x);
    for (std::size_t i = 0; i < 4; ++i) maxXOfCorner = std::max(maxXOfCorner, list.vertices[i].x);
    EXPECT_NEAR(maxXOfCorner - minX, 20.0f, 0.01f);

    image.sprite = Sprite::Panel(500);  // larger than the panel: clamped to half its height
    // The result is read through the reference taken from the first build. The panel is 100 high,
    // so the corner may be at most 50 wide.
    f.ui.Build(1920, 1080);
    EXPECT_NEAR(list.vertices[1].x - list.vertices[0].x, 50.0f, 0.01f);
}

TEST(UiDraw, IconsArePaintedWithTransparentSurroundings) {
    UiFixture f;
    for (Sprite::Icon icon : {Sprite::Icon::Coin, Sprite::Icon::Gem, Sprite::Icon::Arrow, Sprite::Icon::Camera,
                              Sprite::Icon::Lock, Sprite::Icon::Check, Sprite::Icon::Play, Sprite::Icon::Star,
                              Sprite::Icon::Plus, Sprite::Icon::Cross, Sprite::Icon::Bolt}) {
        SpriteLibrary library;
        const UiImage& image = *library.ImageFor(Sprite::IconOf(icon));
        int opaque = 0, clear = 0;
        // Visit alpha bytes only. Partly transparent edge pixels count as neither opaque nor
        // clear, so the two counts need not add up to the total.
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
            opaque += image.rgba[i] == 255;
            clear += image.rgba[i] == 0;
        }
        int total = image.width * image.height;
        EXPECT_GT(opaque, total / 10) << "icon " << static_cast<int>(icon) << " has a solid body";
        EXPECT_GT(clear, total / 10) << "icon " << static_cast<int>(icon) << " leaves space around it";
        EXPECT_EQ(image.rgba[3], 0) << "corner pixel of icon " << static_cast<int>(icon);
    }
}

TEST(UiDraw, RectMaskClipsDrawingAndThePointerToItsRectangle) {
    UiFixture f;
    GameObject& window = f.Box("Window", nullptr, {0, 0}, {200, 200});
    window.AddComponent<Image>();
    window.AddComponent<RectMask>();
    int clicks = 0;
    f.AddButton("Wide", clicks, &window, {0, 0}, {600, 100});
    GameObject& inner = f.Box("Inner", &window, {0, 0}, {100, 100});
    inner.AddComponent<RectMask>();
    // Larger than both masks on purpose: its clip must be the overlap of the two, here the whole
    // of the inner one.
    f.Box("Deep", &inner, {0, 0}, {400, 400}).AddComponent<Image>();

    const UiDrawList& list = f.ui.Build(1920, 1080);
    // Quads with different clip rectangles cannot share a command, hence three. Inner has no image
    // and adds none.
    ASSERT_EQ(list.commands.size(), 3u) << "window, then the masked button, then the doubly masked image";
    EXPECT_EQ(list.commands[0].clipW, 1920.0f) << "the mask's own image is not clipped";
    const UiDrawCommand& wide = list.commands[1];
    // A 200 by 200 window centred on (960, 540) starts at (860, 440).
    EXPECT_EQ((UiRect{wide.clipX, wide.clipY, wide.clipW, wide.clipH}), (UiRect{860, 440, 200, 200}));
    const UiDrawCommand& deep = list.commands[2];
    EXPECT_EQ((UiRect{deep.clipX, deep.clipY, deep.clipW, deep.clipH}), (UiRect{910, 490, 100, 100}));

    // x = 1210 is inside the button's own 660..1260 but outside the window's 860..1060.
    f.Click({960 + 250, 540});
    EXPECT_EQ(clicks, 0) << "the part of the button outside the mask is not hit";
    // x = 1050 is inside the window mask but outside Inner's 910..1010. Deep spans this point and
    // lies above the button, yet it is masked away here, so the click reaches the button.
    f.Click({960 + 90, 540});
    EXPECT_EQ(clicks, 1);
}
