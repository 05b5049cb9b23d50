/*
 * Pins down how materials hold their paint properties, how renderers share or split them, and how
 * bloom settings read back. Two renderers start on one material; asking one of them for its own
 * gives it a separate instance, and painting that leaves the shared one as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Bloom.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

using namespace eng;

TEST(RenderMaterial, PaintPropertiesReadBackWhatWasSet) {
    Material m("Body");
    EXPECT_EQ(m.GetColor("_TintColor"), Color::white()) << "an unpainted body shows its base colour";
    EXPECT_FLOAT_EQ(m.GetFloat("_MetallicAmount"), 0.0f);
    m.SetColor("_TintColor", {0.2f, 0.4f, 0.6f, 0.8f});
    m.SetFloat("_MetallicAmount", 0.75f);
    EXPECT_EQ(m.GetColor("_TintColor"), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(m.GetFloat("_MetallicAmount"), 0.75f);

    // A property nobody has set reads as clear, and setting it is enough to bring it into being;
    // no declaration is needed beforehand.
    EXPECT_FALSE(m.HasProperty("_Sheen"));
    EXPECT_EQ(m.GetColor("_Sheen"), Color::clear());
    m.SetFloat("_Sheen", 2.0f);
    EXPECT_TRUE(m.HasProperty("_Sheen"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Sheen"), 2.0f);
}

TEST(RenderMaterial, SharedUntilARendererAsksForItsOwnInstance) {
    World world;
    auto shared = std::make_shared<Material>("Wheel");
    auto mesh = MeshBuilder::Box({1, 1, 1});
    auto& a = world.CreateGameObject("A").AddComponent<MeshRenderer>(mesh, shared);
    auto& b = world.CreateGameObject("B").AddComponent<MeshRenderer>(mesh, shared);

    shared->SetColor("_TintColor", {1, 0, 0, 1});
    EXPECT_EQ(b.sharedMaterial()->GetColor("_TintColor"), (Color{1, 0, 0, 1})) << "one paint for every user";

    // The first call swaps a's material for an instance, so b and the shared pointer stay red
    // while a turns blue.
    Material& own = a.material();
    own.SetColor("_TintColor", {0, 0, 1, 1});
    EXPECT_EQ(&a.material(), &own) << "the instance is made once";
    EXPECT_EQ(shared->GetColor("_TintColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(own.name(), "Wheel (Instance)");
}

TEST(RenderMaterial, BloomReadsNeverGoBelowZero) {
    World world;
    Bloom& bloom = world.CreateGameObject("Camera").AddComponent<Bloom>();
    bloom.SetThreshold(-0.5f);
    bloom.SetIntensity(-2.0f);
    EXPECT_FLOAT_EQ(bloom.threshold(), 0.0f);
    EXPECT_FLOAT_EQ(bloom.intensity(), 0.0f);
    bloom.SetThreshold(0.5f);
    bloom.SetIntensity(1.5f);
    EXPECT_FLOAT_EQ(bloom.threshold(), 0.5f);
    EXPECT_FLOAT_EQ(bloom.intensity(), 1.5f);
    // 0.5 raised to 2.2 is 0.2176; the piecewise sRGB curve would give 0.2140, which the tolerance
    // of 0.001 tells apart.
    EXPECT_NEAR(bloom.thresholdLinear(), 0.2176f, 1e-3f) << "the threshold is given in gamma space";
}
