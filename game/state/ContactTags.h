#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace eng {
class GameObject;
}

// The tags the game gives its scene objects: what a contact is with. The
// engine stores a tag as text; the game names them here only, so that a
// misspelt tag does not compile.
enum class ContactTag {
    Untagged,
    Player,
    MainCamera,
    Water,
    Domo,
    EntryPoint,
    EntryPointZone,
    SoftCurrency,
    HardCurrency,
    CarPart,
    WhiteBox,
    BlueBox,
    GreenBox,
    RedBox,
};
// The last tag: a new one goes before it or becomes it.
inline constexpr ContactTag kLastContactTag = ContactTag::RedBox;

// The physics layers the game uses, one name each. The car takes pickups
// only from objects on `Pickup`.
enum class ContactLayer : int {
    Default = 0,
    Pickup = 8,
};

// Reads and writes the game's tags and layers on scene objects.
class ContactTags {
public:
    // Every tag with the text the engine stores, in the enum's order.
    static constexpr std::array<std::pair<ContactTag, std::string_view>, 14> kTexts{{
        {ContactTag::Untagged, "Untagged"},
        {ContactTag::Player, "Player"},
        {ContactTag::MainCamera, "MainCamera"},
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
    }};

    static constexpr std::string_view Text(ContactTag tag) { return kTexts[static_cast<std::size_t>(tag)].second; }
    // Whether `text` is the text of `tag`.
    static constexpr bool Is(std::string_view text, ContactTag tag) { return text == Text(tag); }

    static void Set(eng::GameObject& object, ContactTag tag);
    static bool Is(const eng::GameObject& object, ContactTag tag);
    // The object's tag; a text the game has no name for reads as Untagged.
    static ContactTag Of(const eng::GameObject& object);

    static void SetLayer(eng::GameObject& object, ContactLayer layer);
    static bool OnLayer(const eng::GameObject& object, ContactLayer layer);
    // The table names every tag once, in order, and no two tags share a text.
    static constexpr bool TableIsWhole() {
        for (std::size_t i = 0; i < kTexts.size(); ++i) {
            if (static_cast<std::size_t>(kTexts[i].first) != i || kTexts[i].second.empty()) return false;
            for (std::size_t j = 0; j < i; ++j)
                if (kTexts[j].second == kTexts[i].second) return false;
        }
        return static_cast<std::size_t>(kLastContactTag) + 1 == kTexts.size();
    }
};

static_assert(ContactTags::TableIsWhole(), "every ContactTag needs its own text, in the enum's order");
