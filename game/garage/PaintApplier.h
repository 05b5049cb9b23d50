#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace eng {
class ColorPicker;
class GameObject;
}  // namespace eng

// What the body and wheel paint appliers share: a list of shared materials
// that the car on show wears, the one of them being edited, the colour
// picker that previews into its "_TintColor" once per frame (late, after
// all other per-frame work) while the applier is active, and the buttons
// that page through the materials.
//
// Closing the paint without paying puts back the paint the materials wore
// when it opened (or the stored paint a car change showed meanwhile): an
// unpaid preview never leaves the garage on a car. `KeepPaint` makes the
// paint on show the one to keep, once it has been paid for.
class PaintApplier : public eng::Component {
public:
    static constexpr const char* kTint = "_TintColor";
    static constexpr const char* kMetallic = "_MetallicAmount";

    eng::Handle<eng::ColorPicker> fcp;
    std::vector<eng::MaterialPtr> materials;
    int currentIndex = 0;
    std::vector<eng::Handle<eng::GameObject>> materialSwitchers;
    // The next active frame loads the picker from the material first.
    bool OnInit = true;
    // Active: the paint window is open.
    bool isAlphed = false;

    void LateUpdate() override;
    void KeepPaint();

protected:
    void Activate();
    void Deactivate();
    void SwitchMaterial(int direction, int total);
    void UpdateTotal(int total);
    // The material being edited, or none.
    eng::Material* Edited() const;
    void ShowInPicker(const eng::Material* material) const;
    // Puts the kept paint on `left`, materials the preview is leaving.
    void PutBackKept(const std::vector<eng::MaterialPtr>& left) const;
    // Called on the frame the picker is loaded, after it is.
    virtual void OnLoadPicker(eng::Material&) {}

private:
    struct Kept {
        eng::Color tint;
        float metallic;
    };
    std::vector<Kept> kept_;
};
