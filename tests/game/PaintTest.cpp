#include <gtest/gtest.h>

#include "DataControllerFixture.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Slider.h"

namespace {

constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kBlue{0, 0, 1, 1};
constexpr eng::Color kGreen{0, 1, 0, 1};

// The garage of the data controller's fixture with a picker and a slider
// for its two appliers, as the garage's paint window has them.
class PaintTest : public DataControllerFixture {
protected:
    DataController& Open() {
        // The controller outlives scene loads: a case of a table starts
        // from its own record.
        if (DataController* old = DataController::instance) world.DestroyImmediate(old->gameObject());
        DataController& dc = Start(SceneIndex::kGarage);
        picker = &world.CreateGameObject("ColorPicker").AddComponent<eng::ColorPicker>();
        slider = &world.CreateGameObject("MetallicSlider").AddComponent<eng::Slider>();
        body().fcp = picker;
        body().metallicSlider = slider;
        wheels().fcp = picker;
        // Dressed by the car switcher, as the garage does.
        auto* cars = world.FindFirst<Garagecarswitcher>();
        cars->applyColor = &body();
        cars->applyWheelColor = &wheels();
        cars->SwitchModel(0);
        return dc;
    }
    ApplyColor& body() { return *world.FindFirst<ApplyColor>(); }
    ApplyWheelColor& wheels() { return *world.FindFirst<ApplyWheelColor>(); }
    eng::Color Tint(const eng::MaterialPtr& m) { return m->GetColor("_TintColor"); }
    void Frame() { world.Frame(1 / 60.0f); }

    eng::ColorPicker* picker = nullptr;
    eng::Slider* slider = nullptr;
};

// The car's stored paint is on the materials; a preview shows on the next
// frame and only while the applier is active; closing without paying puts
// the stored paint back, for the body and the wheels alike.
TEST_F(PaintTest, PreviewShowsOnlyWhileActiveAndClosingUnpaidPutsThePaintBack) {
    initial.carDataList[0].BodyColor = kGreen;
    initial.carDataList[0].metallicSlider = 0.25f;
    Open();
    struct Case {
        const char* name;
        PaintApplier* applier;
        void (*activate)(PaintApplier&);
        void (*deactivate)(PaintApplier&);
        eng::Color stored;
    };
    const Case cases[] = {
        {"body", &body(), [](PaintApplier& a) { static_cast<ApplyColor&>(a).ActivateBodyColorApplier(); },
         [](PaintApplier& a) { static_cast<ApplyColor&>(a).DeactivateBodyColorApplier(); }, kGreen},
        {"wheels", &wheels(), [](PaintApplier& a) { static_cast<ApplyWheelColor&>(a).ActivateWheelColorApplier(); },
         [](PaintApplier& a) { static_cast<ApplyWheelColor&>(a).DeactivateWheelColorApplier(); }, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::MaterialPtr& edited = c.applier->materials[0];
        ASSERT_EQ(Tint(edited), c.stored);
        picker->SetColor(kBlue);
        Frame();
        EXPECT_EQ(Tint(edited), c.stored) << "an inactive applier changes no material";
        c.activate(*c.applier);
        Frame();
        EXPECT_EQ(picker->color(), c.stored) << "the picker is loaded from the material first";
        picker->SetColor(kBlue);
        Frame();
        EXPECT_EQ(Tint(edited), kBlue) << "the preview";
        c.deactivate(*c.applier);
        EXPECT_EQ(Tint(edited), c.stored) << "closed unpaid";
    }
}

TEST_F(PaintTest, ActivationLoadsTheSliderAndTheSliderSetsTheMetallicAmountAtOnce) {
    initial.carDataList[0].metallicSlider = 0.6f;
    Open();
    body().ActivateBodyColorApplier();
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    EXPECT_FLOAT_EQ(body().materials[0]->GetFloat("_MetallicAmount"), 0.6f) << "loading writes nothing back";
    slider->SetValue(0.9f);
    EXPECT_FLOAT_EQ(body().materials[0]->GetFloat("_MetallicAmount"), 0.9f);
}

// Paid: the colour is stored, "3" plays, the window stays on personalisation
// and closing keeps it. Refused: nothing is stored, the store opens with
// "2", and leaving for it puts the stored paint back.
TEST_F(PaintTest, PurchasesStoreThePreviewOrOpenTheStoreAndUndoIt) {
    struct Case {
        const char* name;
        int coins;
        bool paid;
    };
    for (const Case c : {Case{"paid", 800, true}, Case{"refused", 499, false}}) {
        SCOPED_TRACE(c.name);
        initial.progressData.softCurrencyAvailable = c.coins;
        initial.carDataList[0].BodyColor = kGreen;
        Open();
        body().ActivateBodyColorApplier();
        Frame();
        picker->SetColor(kBlue);
        slider->SetValue(0.8f);
        Frame();
        garageUi()->ApplyBodyColour();
        EXPECT_EQ(car(0).BodyColor, c.paid ? kBlue : kGreen);
        EXPECT_EQ(progress().softCurrencyAvailable, c.paid ? 300 : 499);
        EXPECT_TRUE(Playing(c.paid ? "3" : "2"));
        ASSERT_FALSE(switches.empty());
        EXPECT_EQ(switches.back(),
                  c.paid ? UIGarageWindowsFlow::kPersonalizationWindow : UIGarageWindowsFlow::kStoreWindow);
        body().DeactivateBodyColorApplier();
        EXPECT_EQ(Tint(body().materials[0]), c.paid ? kBlue : kGreen);
        if (c.paid) {
            ASSERT_FALSE(saves.empty());
            EXPECT_EQ(saves.back().carDataList[0].BodyColor, kBlue);
            EXPECT_FLOAT_EQ(saves.back().carDataList[0].metallicSlider, 0.8f);
        }
    }
}

// A car with one body material hides the paging buttons; with three they
// show, and paging back from material 0 edits material 2 and shows its
// colour in the picker.
TEST_F(PaintTest, MaterialPagingWrapsAndTheButtonsFollowTheCount) {
    Open();
    eng::GameObject& previous = world.CreateGameObject("BodyMaterialPrevious");
    body().materialSwitchers = {&previous};
    body().materials.push_back(std::make_shared<eng::Material>("Glass"));
    body().materials[2]->SetColor("_TintColor", kBlue);
    body().UpdateBodyTotalMaterials(1);
    EXPECT_FALSE(previous.activeSelf());
    body().UpdateBodyTotalMaterials(3);
    EXPECT_TRUE(previous.activeSelf());
    body().BodyMaterialSwitcher(-1);
    EXPECT_EQ(body().currentIndex, 2);
    EXPECT_EQ(picker->color(), kBlue);
    body().BodyMaterialSwitcher(1);
    EXPECT_EQ(body().currentIndex, 0);
}

// Paging cars while painting shows each car's stored colour, and closing
// then keeps the car on show in its own paint, not the first car's preview.
TEST_F(PaintTest, ACarChangeWhilePaintingShowsTheStoredPaintOfEachCar) {
    initial.carDataList[0].BodyColor = kGreen;
    initial.carDataList[1].BodyColor = kRed;
    Open();
    body().ActivateBodyColorApplier();
    Frame();
    picker->SetColor(kBlue);
    Frame();
    auto* cars = world.FindFirst<Garagecarswitcher>();
    body().DeactivateBodyColorApplier();
    cars->SwitchModel(1);
    EXPECT_EQ(Tint(body().materials[0]), kRed);
    cars->SwitchModel(-1);
    EXPECT_EQ(Tint(body().materials[0]), kGreen) << "not the preview";
}

TEST_F(PaintTest, RefreshWheelMaterialsPaintsEachMaterialInOrder) {
    Open();
    wheels().RefreshWheelMaterials({kRed, kBlue});
    EXPECT_EQ(Tint(wheels().materials[0]), kRed);
    EXPECT_EQ(Tint(wheels().materials[1]), kBlue);
}

}  // namespace
