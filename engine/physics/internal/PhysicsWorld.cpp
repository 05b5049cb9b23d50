/*
 * Decides where each collider lives and keeps Bullet's objects in line with that. A solid collider
 * under a rigid body that is in the world joins that body's shape; a trigger, or a collider
 * without such a body, gets a static object of its own, held by the main world or by the index of
 * static triggers. When a body enters or leaves, its colliders go through RemoveCollider and
 * AddCollider again, which choose the place anew. Collision groups and the table of layer masks
 * govern which pairs Bullet considers.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/BodyState.h"
#include "engine/physics/internal/ColliderLookup.h"
#include "engine/physics/internal/ColliderState.h"
#include "engine/physics/internal/CollisionGroups.h"
#include "engine/physics/Rigidbody.h"

namespace eng::bt {
namespace {

// Smooths contacts against the inside edges of triangle meshes, where a
// sliding or rolling body would otherwise hit the seam between two
// triangles of a flat floor.
bool AdjustMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                     const btCollisionObjectWrapper* w1, int partId1, int index1) {
    // The call wants the triangle's side first, and that is w1 here, so the wrappers go in
    // swapped, with w1's part and index.
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    return true;
}

}  // namespace

bool PhysicsWorld::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    return PairsWith(*p0, *p1, masks);
}

PhysicsWorld::PhysicsWorld(bool indexStaticTriggers) : indexStaticTriggers_(indexStaticTriggers) {
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), 0xffffffffu);
    // The filter reads the table itself, so later changes by IgnoreLayerCollision reach it without
    // being set again.
    filter_.masks = layerMasks_;
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setGravity({0, -9.81f, 0});
    // Static colliders keep their boxes; the ones we move are refreshed by hand.
    world_.setForceUpdateAllAabbs(false);
    // This hook is global to Bullet, not to one world. Bullet calls it only for contacts with an
    // object that has the custom material flag, which AddStandalone sets on concave shapes.
    gContactAddedCallback = AdjustMeshEdges;
}

// Bypasses RemoveBody and RemoveCollider, so no exit events go out and neither list changes while
// it is walked. The bodies and colliders still listed must be alive at this point, since their
// states hold the Bullet objects.
PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* rb : bodies_) {
        world_.removeRigidBody(rb->state().body.get());
        triggers_.ForgetBody(*rb);
        rb->state().inWorld = false;
        for (Collider* c : rb->state().colliders) c->state().inWorld = false;
    }
    for (const Standalone& entry : standalone_) {
        RemoveObject(entry.collider->state());
        entry.collider->state().inWorld = false;
    }
}

void PhysicsWorld::SetGravity(Vector3 g) {
    world_.setGravity(ToBt(g));
    // Bullet also writes the new gravity into its active bodies, so each body's own settings are
    // applied again afterwards.
    for (Rigidbody* rb : bodies_) rb->state().ApplyFlags();
}

// Keeps the table symmetric, because LayersCollide reads only one row. Ignoring layers 2 and 5
// clears bit 5 in row 2 and bit 2 in row 5.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    a = Layer(a);
    b = Layer(b);
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (ignore) {
        layerMasks_[a] &= ~bitB;
        layerMasks_[b] &= ~bitA;
    } else {
        layerMasks_[a] |= bitB;
        layerMasks_[b] |= bitA;
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return (layerMasks_[Layer(a)] >> Layer(b)) & 1u; }

void PhysicsWorld::AddCollider(Collider& c) {
    ColliderState& s = c.state();
    Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
    // A body that has not joined the world yet counts as none; AddBody fetches the collider when
    // it does.
    if (rb && !rb->inWorld()) rb = nullptr;
    s.inWorld = true;
    if (rb && !c.isTrigger()) {
        if (s.concave() && !rb->isKinematic())
            Log::Warning("A triangle mesh collider on \"" + c.gameObject().name() +
                         "\" moves with a dynamic body and will not collide with static meshes");
        rb->state().Attach(c);
        return;
    }
    // A trigger under a body keeps an object of its own but remembers the body, and followers_
    // lists it so that it can be moved along.
    s.follows = rb;
    AddStandalone(c);
    if (rb) followers_.push_back(&c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderState& s = c.state();
    if (!s.inWorld) return;
    // Read before the collider is detached, while the link to its body still exists; the exit
    // events need it below.
    Rigidbody* rb = c.attachedRigidbody();
    s.inWorld = false;
    if (s.body) {
        s.body->state().Detach(c);
    } else {
        RemoveStandalone(c);
        std::erase(followers_, &c);
    }
    s.follows = rb;  // so the exit events still reach the body's object
    // This runs handlers, so it comes after the collider has been marked as out of the world and
    // taken out of its body or the standalone list.
    contacts_.Forget(c);
    s.follows = nullptr;
}

void PhysicsWorld::AddStandalone(Collider& c) {
    ColliderState& s = c.state();
    // The object is made once and kept when the collider leaves; a later return only refreshes its
    // shape, material, flags and pose.
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserIndex(kStandaloneCollider);
        s.object->setUserPointer(&c);
    }
    btCollisionObject& o = *s.object;
    o.setCollisionShape(s.EnsureShape());
    o.setFriction(c.friction());
    o.setRestitution(c.bounciness());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (s.concave()) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o.setCollisionFlags(flags);
    const int layer = Layer(c.gameObject().layer());
    o.setUserIndex2(layer);
    o.setWorldTransform(ColliderPose(c.transform(), c.center()));
    const int group = c.isTrigger() ? kTrigger : kStatic;
    // Decided anew on each entry and remembered, because RemoveObject and MoveStandalone must turn
    // to the same world the object was put in. A trigger that follows a body always goes to the
    // main world.
    s.indexed = c.isTrigger() && !s.follows && indexStaticTriggers_;
    if (s.indexed)
        triggers_.Add(c, group, MaskOf(group));
    else
        world_.addCollisionObject(&o, group, MaskOf(group));
    // Bullet refreshes the box of every active object each step; a static
    // collider's box changes only when we move it, and moving bodies still
    // pair with it while it "sleeps".
    o.forceActivationState(ISLAND_SLEEPING);
    // A carried collider moves with its body, so its transform is not watched. The entry stores
    // this choice so that RemoveStandalone pairs each Watch with exactly one Unwatch, whatever
    // follows says by then.
    const bool carried = s.follows != nullptr;
    if (!carried) c.transform().Watch();
    standalone_.push_back({&c, &c.transform(), &c.gameObject(), PoseStamp(c.transform()), layer, carried});
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
    RemoveObject(c.state());
    std::erase_if(standalone_, [&](const Standalone& entry) {
        if (entry.collider != &c) return false;
        if (!entry.carried) entry.transform->Unwatch();
        return true;
    });
}

void PhysicsWorld::RemoveObject(ColliderState& s) {
    if (s.indexed)
        triggers_.Remove(s.owner);
    else if (s.object)
        world_.removeCollisionObject(s.object.get());
    s.indexed = false;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    BodyState& s = rb.state();
    // Set before the colliders are fetched below, as AddCollider passes over a body that is not in
    // the world.
    s.inWorld = true;
    s.layer = Layer(rb.gameObject().layer());
    s.body->setUserIndex2(s.layer);
    s.ApplyFlags();
    const int group = rb.isKinematic() ? kKinematic : kDynamic;
    world_.addRigidBody(s.body.get(), group, MaskOf(group));
    s.ApplyFlags();  // adding a body resets its gravity to the world's
    bodies_.push_back(&rb);
    // Colliders that joined before the body (as static ones) move into it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        // Leaves out colliders that are inactive in the world, already part of this body, or
        // nearer to another body in the hierarchy. Triggers do pass, and come back as followers.
        if (!c->inWorld() || c->state().body == &rb || c->gameObject().GetComponentInParent<Rigidbody>() != &rb)
            continue;
        // Leaving first ends the pairs the collider had as a static object, with their exit
        // events.
        RemoveCollider(*c);
        AddCollider(*c);
    }
    s.RebuildShape();
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyState& s = rb.state();
    // A copy, because RemoveCollider changes both the body's own list and followers_.
    std::vector<Collider*> carried = s.colliders;
    for (Collider* c : followers_)
        if (c->state().follows == &rb) carried.push_back(c);
    // The colliders go while the body is still in place, so their exit events reach the components
    // on its object.
    for (Collider* c : carried) RemoveCollider(*c);
    triggers_.ForgetBody(rb);
    world_.removeRigidBody(s.body.get());
    // Must come before the colliders are added again, or AddCollider would pick this same body.
    s.inWorld = false;
    std::erase(bodies_, &rb);
    // What stays active carries on as static colliders (or joins a body above).
    for (Collider* c : carried)
        if (c->isActiveAndEnabled()) AddCollider(*c);
}

void PhysicsWorld::UpdateBodyFilter(Rigidbody& rb) {
    BodyState& s = rb.state();
    btRigidBody& body = *s.body;
    const int group = rb.isKinematic() ? kKinematic : kDynamic;
    const int layer = Layer(rb.gameObject().layer());
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    // With the same group and layer the broadphase entry is still right, and refreshing the bounds
    // is enough.
    if (proxy && proxy->m_collisionFilterGroup == group && layer == s.layer) {
        world_.updateSingleAabb(&body);
        return;
    }
    // Bullet stores group and mask when the body is added, so a change to either means taking it
    // out and adding it again.
    world_.removeRigidBody(&body);
    s.layer = layer;
    body.setUserIndex2(layer);
    world_.addRigidBody(&body, group, MaskOf(group));
    s.ApplyFlags();
}

// Returns true if the collider was rebuilt. It has then left the list and rejoined at its end, so
// index i names another entry or none, and the caller must look at i again instead of stepping on.
bool PhysicsWorld::MoveStandalone(std::size_t i) {
    Standalone& entry = standalone_[i];
    Collider& c = *entry.collider;
    ColliderState& s = c.state();
    const Transform& t = *entry.transform;
    // Scale is built into the shape and the layer into the object's entry, so neither can be
    // changed by a new pose alone.
    if (t.lossyScale() != s.builtScale || Layer(entry.object->layer()) != entry.layer) {
        s.Rebuild();  // leaves and rejoins with the new shape and layer
        return true;
    }
    s.object->setWorldTransform(ColliderPose(t, c.center()));
    if (s.indexed)
        triggers_.Move(c);
    else
        world_.updateSingleAabb(s.object.get());
    entry.stamp = PoseStamp(t);
    return false;
}

// Asking also records the answer: after a check at 12, a call with 15 returns false once, and
// further calls with 15 return true. A caller that gets false must do the check then.
bool PhysicsWorld::StandaloneUpToDate(std::uint64_t lastWatchedChange) {
    if (lastWatchedChange == standaloneCheckedAt_) return true;
    standaloneCheckedAt_ = lastWatchedChange;
    return false;
}

// Followers are never in the trigger index, so the main world's box is the one to refresh.
void PhysicsWorld::MoveFollower(Collider& c) {
    c.state().object->setWorldTransform(ColliderPose(c.transform(), c.center()));
    world_.updateSingleAabb(c.state().object.get());
}

}  // namespace eng::bt
