/*
 * Activate and Deactivate bracket a preview: the first records the tint and metallic amount of the
 * materials, the second writes them back. Between the two, LateUpdate copies the picker's colour
 * into the edited material. OnInit makes the first such frame load the picker from the material,
 * so that a colour left over in the picker does not overwrite it.
 */
#include "game/garage/PaintApplier.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ColorPicker.h"

void PaintApplier::LateUpdate() {
    if (!isAlphed) return;
    eng::Material* material = Edited();
    if (OnInit) {
        OnInit = false;
        ShowInPicker(material);
        if (material) OnLoadPicker(*material);
    }
    if (const eng::ColorPicker* picker = fcp.get(); picker && material) material->SetColor(kTint, picker->color());
}

void PaintApplier::PutBackKept(const std::vector<eng::MaterialPtr>& left) const {
    for (std::size_t i = 0; i < left.size() && i < kept_.size(); ++i) {
        if (!left[i]) continue;
        left[i]->SetColor(kTint, kept_[i].tint);
        left[i]->SetFloat(kMetallic, kept_[i].metallic);
    }
}

void PaintApplier::KeepPaint() {
    kept_.clear();
    // An empty entry still gets a placeholder, so that kept_ matches materials index for index.
    for (const eng::MaterialPtr& m : materials)
        kept_.push_back(m ? Kept{m->GetColor(kTint), m->GetFloat(kMetallic)} : Kept{eng::Color::white(), 0.0f});
}

void PaintApplier::Activate() {
    OnInit = true;
    // A second call while the window is open must not record the preview as the paint to restore.
    if (!isAlphed) KeepPaint();
    isAlphed = true;
}

void PaintApplier::Deactivate() {
    OnInit = true;
    if (!isAlphed) return;
    isAlphed = false;
    PutBackKept(materials);
}

void PaintApplier::SwitchMaterial(int direction, int total) {
    if (total <= 0) return;
    // A C++ remainder can be negative, hence the second reduction: from index 0 with direction -1
    // and total 3, it goes -1, then 2, then 2.
    currentIndex = ((currentIndex + direction) % total + total) % total;
    ShowInPicker(Edited());
}

void PaintApplier::UpdateTotal(int total) {
    currentIndex = 0;
    // The picker is shared by both appliers: loading it for one that is
    // closed would preview its colour on the other's materials.
    if (isAlphed) ShowInPicker(Edited());
    for (const auto& switcher : materialSwitchers)
        if (eng::GameObject* o = switcher.get()) o->SetActive(total != 1);
}

eng::Material* PaintApplier::Edited() const {
    if (currentIndex < 0 || currentIndex >= static_cast<int>(materials.size())) return nullptr;
    return materials[currentIndex].get();
}

void PaintApplier::ShowInPicker(const eng::Material* material) const {
    if (eng::ColorPicker* picker = fcp.get(); picker && material) picker->SetColor(material->GetColor(kTint));
}
