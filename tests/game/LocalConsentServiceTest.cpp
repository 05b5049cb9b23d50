/*
 * Walks the desktop consent flow from question to stored choice. GatherConsent opens the card when
 * the settings hold no known choice, clicks select and confirm an option, and the outcome comes
 * back through a callback while the tests step frames and poll the service. The settings outlive a
 * service, so a test can seed a choice beforehand or reopen the file to act as the next start.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/platform/SettingsStore.h"
#include "engine/services/LocalConsentService.h"
#include "game/startup/ConsentForm.h"
#include "tests/engine/UiFixture.h"
#include "tests/support/TestFolder.h"

namespace {

// The desktop consent platform over a settings file of its own, with the
// UI that draws its card; frames are 1/50 s.
class LocalConsentServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ui.world.MakeCurrent(); }

    // Polling follows each frame, so the service sees what that frame did to the card, such as its
    // removal.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ui.world.Frame(0.02f);
            service.Poll();
        }
    }
    bool FormOpen() const { return ui.world.Find("ConsentForm") != nullptr; }
    // The result says only that the button took the press, not that it had an effect:
    // ConsentConfirm returns true even before a choice is made. The extra frame lets the click
    // take effect before the caller checks.
    bool Click(const std::string& name) {
        const bool pressed = ui.ui.ClickByName(name);
        Frames(1);
        return pressed;
    }
    // Gathers and counts the replies, with the error of the last.
    void Gather() {
        service.GatherConsent(ui.world, [this](std::optional<std::string> error) {
            // Counting, rather than setting a flag, also exposes a reply that is sent twice.
            ++replies;
            lastError = error;
        });
        Frames(1);
    }

    // Order matters: members are built top to bottom, and path needs the folder, settings the path
    // and service the settings. The store is optional so that a test can replace it with one read
    // afresh from the file.
    TestFolder folder{"bf-consent"};
    std::string path = (folder.path() / "settings.json").string();
    std::optional<eng::SettingsStore> settings{std::in_place, path};
    UiFixture ui;
    eng::LocalConsentService service{*settings, ConsentForm::Prompt};
    int replies = 0;
    std::optional<std::string> lastError;
};

}  // namespace

TEST_F(LocalConsentServiceTest, TheFirstStartAsksAndTheChoiceIsKeptInTheSettingsFile) {
    Gather();
    ASSERT_TRUE(FormOpen());
    EXPECT_EQ(service.consentStatus(), "Required");
    EXPECT_TRUE(ui.ui.events().navigationClaimed()) << "the pad must reach the card";
    // Confirming before choosing does nothing: the player has not chosen.
    EXPECT_TRUE(Click("ConsentConfirm"));
    EXPECT_TRUE(FormOpen());
    EXPECT_EQ(replies, 0);

    EXPECT_TRUE(Click("ConsentNonPersonalised"));
    EXPECT_TRUE(Click("ConsentConfirm"));
    Frames(1);
    EXPECT_FALSE(FormOpen());
    EXPECT_FALSE(ui.ui.events().navigationClaimed());
    EXPECT_EQ(replies, 1);
    EXPECT_EQ(lastError, std::nullopt);
    EXPECT_EQ(service.consentStatus(), "Obtained");

    // The next run reads the choice back and does not ask again.
    settings->Flush();
    settings.emplace(path);
    eng::LocalConsentService nextRun{*settings, ConsentForm::Prompt};
    EXPECT_EQ(nextRun.consentStatus(), "Obtained");
    EXPECT_EQ(settings->GetString(eng::LocalConsentService::kSettingsKey, ""), "nonPersonalised");
}

TEST_F(LocalConsentServiceTest, ThePrivacyOptionsChangeTheStoredChoiceAndResetAsksAgain) {
    // A choice stored beforehand makes Gather reply at once, without a card.
    settings->SetString(eng::LocalConsentService::kSettingsKey, "personalised");
    Gather();
    EXPECT_FALSE(FormOpen());
    EXPECT_EQ(replies, 1);
    EXPECT_TRUE(service.privacyOptionsRequired());

    int opened = 0;
    service.ShowPrivacyOptionsForm(ui.world, [&opened](std::optional<std::string> error) {
        if (!error) ++opened;
    });
    Frames(1);
    ASSERT_TRUE(FormOpen());
    EXPECT_EQ(opened, 1) << "opening is reported without waiting for the player";
    // A second card while one is open is refused.
    std::optional<std::string> refused;
    service.ShowPrivacyOptionsForm(ui.world, [&refused](std::optional<std::string> error) { refused = error; });
    Frames(1);
    EXPECT_TRUE(refused.has_value());
    // The first card must still work after the refusal: its choice replaces "personalised" in the
    // settings.
    EXPECT_TRUE(Click("ConsentNonPersonalised"));
    EXPECT_TRUE(Click("ConsentConfirm"));
    EXPECT_EQ(settings->GetString(eng::LocalConsentService::kSettingsKey, ""), "nonPersonalised");

    // Reset withdraws the choice, so the privacy options are no longer required and the next
    // Gather opens the card again.
    service.Reset();
    EXPECT_FALSE(service.privacyOptionsRequired());
    Frames(1);
    Gather();
    EXPECT_TRUE(FormOpen());
}

TEST_F(LocalConsentServiceTest, ACardThatGoesAwayUnconfirmedReportsAnError) {
    Gather();
    ASSERT_TRUE(FormOpen());
    // The card is removed without a confirmation. The caller must still get exactly one reply,
    // carrying an error, instead of waiting for good.
    ui.world.Destroy(*ui.world.Find("ConsentForm"));
    Frames(2);
    EXPECT_EQ(replies, 1);
    EXPECT_TRUE(lastError.has_value());
}

TEST_F(LocalConsentServiceTest, AnUnknownStoredValueCountsAsNoChoice) {
    // Matches neither "personalised" nor "nonPersonalised", the values the other tests store or
    // read back.
    settings->SetString(eng::LocalConsentService::kSettingsKey, "maybe");
    Gather();
    EXPECT_TRUE(FormOpen());
}
