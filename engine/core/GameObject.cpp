/*
 * Ties an object's components and active state to the world: attached components are registered
 * and woken, and a change of the active flag runs down the hierarchy through RefreshActive.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    if (transform_.watched()) world_->changes().Tick(true);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before Register and Wake, since a component finds its world and
    // transform through it.
    c.owner_ = this;
    components_.push_back(std::move(component));
    world_->Register(c);
    if (!world_->inBatch()) world_->Wake(c);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::RefreshActive() {
    const Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // An unchanged result ends the walk here: activating an object under an inactive parent
    // delivers nothing and leaves its children alone.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loop: OnEnable may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
            if (!c.awoken_ && !world_->inBatch())
                world_->Wake(c);
            else
                world_->Enable(c);
        } else {
            world_->Disable(c);
            world_->routines().StopAll(c);
        }
    }
    // Iterates over a copy, because hooks run during the recursion may change the child list.
    for (Transform* child : std::vector<Transform*>(transform_.children())) child->gameObject().RefreshActive();
}

}  // namespace eng
