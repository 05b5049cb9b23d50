#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ShowcaseScene.h"
#include "game/state/ContactTags.h"
#include "game/state/SceneIndex.h"
#include "StateTestSupport.h"

// A tag or a layer is written by its name: neither a text nor a number
// stands in for one, so a misspelt tag or a wrong layer does not compile.
static_assert(!std::is_convertible_v<const char*, ContactTag>);
static_assert(!std::is_convertible_v<std::string, ContactTag>);
static_assert(!std::is_convertible_v<int, ContactLayer>);
static_assert(!std::is_invocable_v<decltype(&ContactTags::Set), eng::GameObject&, const char*>);
static_assert(!std::is_invocable_v<decltype(&ContactTags::SetLayer), eng::GameObject&, int>);
static_assert(ContactTags::TableIsWhole());

// The texts are the scenes' own; the layer's number is fixed.
TEST(ContactTagsTest, EveryTagKeepsItsTextAndThePickupsLieOnLayerEight) {
    const std::pair<ContactTag, const char*> texts[] = {
        {ContactTag::Player, "Player"},
        {ContactTag::Water, "water"},
        {ContactTag::Domo, "Domo"},
        {ContactTag::EntryPoint, "EntryPoint"},
        {ContactTag::EntryPointZone, "EntryPoint Zone"},
        {ContactTag::SoftCurrency, "SoftCurrency"},
        {ContactTag::HardCurrency, "HardCurrency"},
        {ContactTag::CarPart, "CarPart"},
        {ContactTag::WhiteBox, "WhiteBox"},
        {ContactTag::BlueBox, "BlueBox"},
        {ContactTag::GreenBox, "GreenBox"},
        {ContactTag::RedBox, "RedBox"},
        {ContactTag::MainCamera, "MainCamera"},
        {ContactTag::Untagged, "Untagged"},
    };
    eng::World world;
    eng::GameObject& o = world.CreateGameObject("Pickup");
    EXPECT_TRUE(ContactTags::Is(o, ContactTag::Untagged)) << "the engine's default";
    for (const auto& [tag, text] : texts) {
        ContactTags::Set(o, tag);
        EXPECT_EQ(o.tag(), text);
        EXPECT_EQ(ContactTags::Of(o), tag) << text;
        for (const auto& [other, otherText] : texts) EXPECT_EQ(ContactTags::Is(o, other), other == tag) << otherText;
    }
    o.SetTag("Coin");
    EXPECT_EQ(ContactTags::Of(o), ContactTag::Untagged) << "a text the game has no name for";
    o.SetTag("softcurrency");
    EXPECT_EQ(ContactTags::Of(o), ContactTag::Untagged) << "texts compare exactly";
    ContactTags::SetLayer(o, ContactLayer::Pickup);
    EXPECT_EQ(o.layer(), 8);
    EXPECT_TRUE(ContactTags::OnLayer(o, ContactLayer::Pickup));
    EXPECT_FALSE(ContactTags::OnLayer(o, ContactLayer::Default));
}

namespace {

// The real scenes, headless, one after another as a player meets them.
class RealScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        world.AddSystem<eng::PhysicsSystem>();
        eng::AudioSystem::Install(world, true);
        world.AddSystem<eng::TweenSystem>();
        world.AddSystem<eng::UiSystem>(world);
        GameScenes::Register(world);
    }

    // Every tag carried below `object` that the game has no name for.
    static void Strays(const eng::GameObject& object, std::set<std::string>& out) {
        const bool known = std::any_of(ContactTags::kTexts.begin(), ContactTags::kTexts.end(),
                                       [&](const auto& entry) { return entry.second == object.tag(); });
        if (!known) out.insert(object.name() + ": " + object.tag());
        for (const eng::Transform* child : object.transform().children()) Strays(child->gameObject(), out);
    }

    TempDataDir dir;
    eng::World world;
    eng::LogCapture log;
};

}  // namespace

// Nothing in them is missing a link, and every tag they give is one the
// game names.
TEST_F(RealScenesTest, TheGarageTheArenaAndTheShowcaseLoadWithEveryLinkAndKnownTagsOnly) {
    for (int index : {SceneIndex::kGarage, SceneIndex::kActionPhase, ShowcaseScene::kIndex}) {
        world.scenes().LoadSceneNow(index);
        for (int frame = 0; frame < 60; ++frame) world.Frame(1 / 60.0f);
        std::set<std::string> strays;
        for (const eng::GameObject* root : world.roots()) Strays(*root, strays);
        for (const std::string& stray : strays) ADD_FAILURE() << index << ": " << stray;
        EXPECT_EQ(log.CountContaining("Assertion failed"), 0) << index;
    }
}
