#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderLookup.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// Broadphase groups. Static colliders pair only with dynamic bodies, and
// triggers only with moving bodies, so that a trigger resting on the floor
// or inside a wall never costs a narrow-phase test.
constexpr int kStatic = 1;
constexpr int kDynamic = 2;
constexpr int kKinematic = 4;
constexpr int kTrigger = 8;
constexpr int kAllGroups = kStatic | kDynamic | kKinematic | kTrigger;

int MaskOf(int group) {
    switch (group) {
        case kStatic: return kDynamic;
        case kKinematic: return kDynamic | kTrigger;
        case kTrigger: return kDynamic | kKinematic;
        default: return kAllGroups;
    }
}

int Layer(int layer) { return std::clamp(layer, 0, 31); }

struct LayerFilter : btOverlapFilterCallback {
    const std::uint32_t* masks = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return (masks[o0->getUserIndex2()] >> o1->getUserIndex2()) & 1u;
    }
};

// Smooths contacts against the inside edges of triangle meshes, where a
// sliding or rolling body would otherwise hit the seam between two
// triangles of a flat floor.
bool AdjustMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1,
                     int partId1, int index1) {
    btAdjustInternalEdgeContacts(cp, w1, w0, partId1, index1);
    return true;
}

// Accepts what a query may see: layers in the mask, triggers if asked,
// never the ignored body.
bool Visible(const Collider* c, std::uint32_t layerMask, QueryTriggers triggers, const Rigidbody* ignore) {
    if (!c) return false;
    if (triggers == QueryTriggers::Ignore && c->isTrigger()) return false;
    if (ignore && c->attachedRigidbody() == ignore) return false;
    return (layerMask >> Layer(c->gameObject().layer())) & 1u;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    std::uint32_t layerMask;
    QueryTriggers triggers;
    const Rigidbody* ignore;
    btVector3 normal;
    Collider* collider = nullptr;

    RayCallback(std::uint32_t mask, QueryTriggers t, const Rigidbody* ig) : layerMask(mask), triggers(t), ignore(ig) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() == bt::kBody) return o->getUserPointer() != ignore;
        return Visible(bt::ColliderOf(o, -1), layerMask, triggers, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = bt::ColliderOf(r.m_collisionObject, child);
        if (!Visible(c, layerMask, triggers, ignore)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        collider = c;
        return r.m_hitFraction;
    }
};

// Exact ray against a box: Bullet's iterative convex casts drift by
// centimetres to decimetres far from the centre of a large box such as an
// arena floor, which is where a wheel's ray lands. A ray starting inside
// the box does not hit it. Returns the hit fraction along from..to, or -1.
float RayBoxFraction(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                     btVector3& normal) {
    const btTransform inv = pose.inverse();
    const btVector3 a = inv * from, b = inv * to, d = b - a;
    const btVector3 half = box.getHalfExtentsWithMargin();
    float enter = 0.0f, leave = 1.0f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return -1.0f;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return -1.0f;
    }
    if (axis < 0) return -1.0f;  // started inside
    btVector3 local(0, 0, 0);
    local[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    normal = pose.getBasis() * local;
    return enter;
}

// Walks the broadphase along the ray and tests each candidate: boxes
// exactly, everything else through Bullet.
struct RayWalk : btBroadphaseRayCallback {
    btVector3 from, to;
    RayCallback& cb;

    RayWalk(const btVector3& f, const btVector3& t, RayCallback& c) : from(f), to(t), cb(c) {
        const btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        m_signs[0] = m_rayDirectionInverse[0] < 0.0f;
        m_signs[1] = m_rayDirectionInverse[1] < 0.0f;
        m_signs[2] = m_rayDirectionInverse[2] < 0.0f;
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        if (cb.m_closestHitFraction == 0.0f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!cb.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                            btTransform(btQuaternion::getIdentity(), to), object, shape,
                                            object->getWorldTransform(), cb);
            return true;
        }
        btVector3 normal;
        const float f = RayBoxFraction(*static_cast<const btBoxShape*>(shape), object->getWorldTransform(), from, to, normal);
        if (f >= 0.0f && f < cb.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult r(object, nullptr, normal, f);
            cb.addSingleResult(r, true);
        }
        return true;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* query;
    std::uint32_t layerMask;
    QueryTriggers triggers;
    std::vector<Collider*> found;

    OverlapCallback(const btCollisionObject* q, std::uint32_t mask, QueryTriggers t) : query(q), layerMask(mask), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != query && o->getUserIndex() != 0;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        const bool firstIsQuery = w0->getCollisionObject() == query;
        Collider* c = firstIsQuery ? bt::ColliderOf(w1->getCollisionObject(), index1)
                                   : bt::ColliderOf(w0->getCollisionObject(), index0);
        if (Visible(c, layerMask, triggers, nullptr) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

// What a fast body's sweep may stop at: static and kinematic solids on a
// layer it collides with, met head-on (not grazed while sliding along).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    btVector3 motion;
    int layer;
    const std::uint32_t* masks;

    SweepCallback(const btCollisionObject* me, btVector3 m, int l, const std::uint32_t* lm)
        : ClosestConvexResultCallback({0, 0, 0}, {0, 0, 0}), self(me), motion(m), layer(l), masks(lm) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !o->hasContactResponse()) return false;
        if (!(proxy->m_collisionFilterGroup & (kStatic | kKinematic))) return false;
        return (masks[layer] >> o->getUserIndex2()) & 1u;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion) >= 0.0f) return 1.0f;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

}  // namespace

struct PhysicsSystem::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> standalone;  // static colliders and triggers
    std::vector<Collider*> followers;   // triggers carried along by a body
};

PhysicsSystem::PhysicsSystem() : impl_(std::make_unique<Impl>()), contacts_(std::make_unique<ContactTracker>()) {
    std::fill(std::begin(layerMasks_), std::end(layerMasks_), kAllLayers);
    impl_->filter.masks = layerMasks_;
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->filter);
    impl_->world.setGravity({0, -9.81f, 0});
    // Static colliders keep their boxes; the ones we move are refreshed by hand.
    impl_->world.setForceUpdateAllAabbs(false);
    gContactAddedCallback = AdjustMeshEdges;
}

PhysicsSystem::~PhysicsSystem() {
    for (Rigidbody* rb : impl_->bodies) {
        impl_->world.removeRigidBody(&rb->body());
        rb->inWorld_ = false;
        for (Collider* c : rb->colliders_) c->inWorld_ = false;
    }
    for (Collider* c : impl_->standalone) {
        impl_->world.removeCollisionObject(c->object_.get());
        c->inWorld_ = false;
    }
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
    return world.AddSystem<PhysicsSystem>();
}

Vector3 PhysicsSystem::gravity() const { return bt::FromBt(impl_->world.getGravity()); }

void PhysicsSystem::SetGravity(Vector3 g) {
    impl_->world.setGravity(bt::ToBt(g));
    for (Rigidbody* rb : impl_->bodies) rb->ApplyFlags();
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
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

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return !((layerMasks_[Layer(a)] >> Layer(b)) & 1u); }

std::uint32_t PhysicsSystem::LayerMaskOf(int layer) const { return layerMasks_[Layer(layer)]; }

// ---- membership -------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider& c) {
    Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
    if (rb && !rb->inWorld_) rb = nullptr;
    c.inWorld_ = true;
    if (rb && !c.isTrigger()) {
        if (c.isConcave() && !rb->isKinematic())
            Log::Warning("A triangle mesh collider on \"" + c.gameObject().name() +
                         "\" moves with a dynamic body and will not collide with static meshes");
        rb->Attach(c);
        return;
    }
    c.follows_ = rb;
    AddStandalone(c);
    if (rb) impl_->followers.push_back(&c);
}

void PhysicsSystem::RemoveCollider(Collider& c) {
    if (!c.inWorld_) return;
    Rigidbody* rb = c.attachedRigidbody();
    c.inWorld_ = false;
    if (c.body_) {
        c.body_->Detach(c);
    } else {
        RemoveStandalone(c);
        std::erase(impl_->followers, &c);
    }
    c.follows_ = rb;  // so the exit events still reach the body's object
    contacts_->Forget(c);
    c.follows_ = nullptr;
}

void PhysicsSystem::AddStandalone(Collider& c) {
    if (!c.object_) {
        c.object_ = std::make_unique<btCollisionObject>();
        c.object_->setUserIndex(bt::kStandaloneCollider);
        c.object_->setUserPointer(&c);
    }
    btCollisionObject& o = *c.object_;
    o.setCollisionShape(c.EnsureShape());
    o.setFriction(c.friction());
    o.setRestitution(c.bounciness());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.isConcave()) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o.setCollisionFlags(flags);
    c.layer_ = Layer(c.gameObject().layer());
    o.setUserIndex2(c.layer_);
    const Transform& t = c.transform();
    o.setWorldTransform(bt::ToBt(t.rotation(), t.position() + t.rotation() * Vector3::Scale(c.center(), t.lossyScale())));
    c.stamp_ = bt::PoseStamp(t);
    const int group = c.isTrigger() ? kTrigger : kStatic;
    impl_->world.addCollisionObject(&o, group, MaskOf(group));
    // Bullet refreshes the box of every active object each step; a static
    // collider's box changes only when we move it, and moving bodies still
    // pair with it while it "sleeps".
    o.forceActivationState(ISLAND_SLEEPING);
    impl_->standalone.push_back(&c);
}

void PhysicsSystem::RemoveStandalone(Collider& c) {
    if (c.object_) impl_->world.removeCollisionObject(c.object_.get());
    std::erase(impl_->standalone, &c);
}

void PhysicsSystem::AddBody(Rigidbody& rb) {
    rb.inWorld_ = true;
    rb.layer_ = Layer(rb.gameObject().layer());
    rb.body().setUserIndex2(rb.layer_);
    rb.ApplyFlags();
    const int group = rb.isKinematic() ? kKinematic : kDynamic;
    impl_->world.addRigidBody(&rb.body(), group, MaskOf(group));
    rb.ApplyFlags();  // adding a body resets its gravity to the world's
    impl_->bodies.push_back(&rb);
    // Colliders that joined before the body (as static ones) move into it.
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
        if (!c->inWorld_ || c->body_ == &rb || c->gameObject().GetComponentInParent<Rigidbody>() != &rb) continue;
        RemoveCollider(*c);
        AddCollider(*c);
    }
    rb.RebuildShape();
}

void PhysicsSystem::RemoveBody(Rigidbody& rb) {
    std::vector<Collider*> carried = rb.colliders_;
    for (Collider* c : impl_->followers)
        if (c->follows_ == &rb) carried.push_back(c);
    for (Collider* c : carried) RemoveCollider(*c);
    impl_->world.removeRigidBody(&rb.body());
    rb.inWorld_ = false;
    std::erase(impl_->bodies, &rb);
    // What stays active carries on as static colliders (or joins a body above).
    for (Collider* c : carried)
        if (c->isActiveAndEnabled()) AddCollider(*c);
}

void PhysicsSystem::UpdateBodyFilter(Rigidbody& rb) {
    btRigidBody& body = rb.body();
    const int group = rb.isKinematic() ? kKinematic : kDynamic;
    const int layer = Layer(rb.gameObject().layer());
    const btBroadphaseProxy* proxy = body.getBroadphaseHandle();
    if (proxy && proxy->m_collisionFilterGroup == group && layer == rb.layer_) {
        impl_->world.updateSingleAabb(&body);
        return;
    }
    impl_->world.removeRigidBody(&body);
    rb.layer_ = layer;
    body.setUserIndex2(layer);
    impl_->world.addRigidBody(&body, group, MaskOf(group));
    rb.ApplyFlags();
}

// ---- the step ---------------------------------------------------------------

void PhysicsSystem::FixedStep(World&, float step) {
    if (step <= 0.0f) return;
    lastStep_ = step;
    TakeOutsidePoses(step);
    impl_->world.stepSimulation(step, 0, step);
    WriteBackPoses();
    ++stepCount_;
    contacts_->Collect(impl_->dispatcher);
    contacts_->Deliver();
}

void PhysicsSystem::TakeOutsidePoses(float step) {
    // Index loops: a collider rebuilt here may leave and rejoin the lists.
    for (std::size_t i = 0; i < impl_->bodies.size(); ++i) {
        Rigidbody& rb = *impl_->bodies[i];
        btRigidBody& body = rb.body();
        if (Layer(rb.gameObject().layer()) != rb.layer_) UpdateBodyFilter(rb);
        if (rb.isKinematic()) {
            // Bullet derives a kinematic body's velocity from the pose it
            // had (the interpolation pose) to the one it is given, and that
            // velocity is what pushes dynamic bodies aside.
            const btTransform was = body.getWorldTransform();
            const Vector3 to = rb.movePosition_.value_or(rb.transform().position());
            const Quaternion toRot = rb.moveRotation_.value_or(rb.transform().rotation());
            rb.movePosition_.reset();
            rb.moveRotation_.reset();
            rb.transform().SetPositionAndRotation(to, toRot);
            rb.PlaceBody();
            body.setInterpolationWorldTransform(was);
            impl_->world.updateSingleAabb(&body);
        } else if (bt::PoseStamp(rb.transform()) != rb.stamp_) {
            rb.PlaceBody();
            body.activate();
            impl_->world.updateSingleAabb(&body);
        }
        if (body.isActive() && !rb.isKinematic()) {
            if (rb.drag_ > 0.0f) body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rb.drag_ * step));
            if (rb.angularDrag_ > 0.0f)
                body.setAngularVelocity(body.getAngularVelocity() / (1.0f + rb.angularDrag_ * step));
            rb.ApplyLocalLocks();
        }
        rb.stepStartVelocity_ = bt::FromBt(body.getLinearVelocity());
        rb.stepStartSweepCentre_ = bt::FromBt(body.getWorldTransform() * bt::ToBt(rb.sweepCentre_));
    }
    for (std::size_t i = 0; i < impl_->standalone.size(); ++i) {
        Collider& c = *impl_->standalone[i];
        if (c.follows_) continue;
        if (bt::PoseStamp(c.transform()) != c.stamp_ || Layer(c.gameObject().layer()) != c.layer_) MoveStandalone(c);
    }
}

void PhysicsSystem::MoveStandalone(Collider& c) {
    const Transform& t = c.transform();
    if (t.lossyScale() != c.builtScale_ || Layer(c.gameObject().layer()) != c.layer_) {
        c.Rebuild();  // leaves and rejoins with the new shape and layer
        return;
    }
    c.object_->setWorldTransform(
        bt::ToBt(t.rotation(), t.position() + t.rotation() * Vector3::Scale(c.center(), t.lossyScale())));
    impl_->world.updateSingleAabb(c.object_.get());
    c.stamp_ = bt::PoseStamp(t);
}

void PhysicsSystem::WriteBackPoses() {
    for (Rigidbody* rb : impl_->bodies) {
        btRigidBody& body = rb->body();
        if (rb->isKinematic() || !body.isActive()) continue;
        if (rb->sweepRadius_ > 0.0f) SweepContinuous(*rb);
        rb->ApplyLocalLocks();
        const Quaternion rot = rb->rotation();
        rb->transform().SetPositionAndRotation(rb->worldCenterOfMass() - rot * rb->com_, rot);
        rb->stamp_ = bt::PoseStamp(rb->transform());
    }
    for (Collider* c : impl_->followers) {
        const Transform& t = c->transform();
        c->object_->setWorldTransform(
            bt::ToBt(t.rotation(), t.position() + t.rotation() * Vector3::Scale(c->center(), t.lossyScale())));
        impl_->world.updateSingleAabb(c->object_.get());
    }
}

void PhysicsSystem::SweepContinuous(Rigidbody& rb) {
    btRigidBody& body = rb.body();
    const btVector3 from = bt::ToBt(rb.stepStartSweepCentre_);
    const btVector3 to = body.getWorldTransform() * bt::ToBt(rb.sweepCentre_);
    const btVector3 motion = to - from;
    if (motion.length2() < rb.sweepRadius_ * rb.sweepRadius_ * 0.25f) return;
    SweepCallback cb(&body, motion, rb.layer_, layerMasks_);
    btSphereShape sphere(rb.sweepRadius_);
    const btQuaternion q = btQuaternion::getIdentity();
    impl_->world.convexSweepTest(&sphere, btTransform(q, from), btTransform(q, to), cb);
    if (!cb.hasHit()) return;
    // Back to where the sphere met the surface; the velocity stays, and the
    // next step's contact stops the body there.
    btTransform pose = body.getWorldTransform();
    pose.setOrigin(pose.getOrigin() - motion * (1.0f - cb.m_closestHitFraction));
    body.setCenterOfMassTransform(pose);
    impl_->world.updateSingleAabb(&body);
}

// ---- queries ----------------------------------------------------------------

bool PhysicsSystem::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                            std::uint32_t layerMask, QueryTriggers triggers, const Rigidbody* ignore) const {
    const Vector3 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f)) return false;
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    const btVector3 from = bt::ToBt(origin), to = bt::ToBt(origin + dir * reach);
    RayCallback cb(layerMask, triggers, ignore);
    RayWalk walk(from, to, cb);
    impl_->broadphase.rayTest(from, to, walk);
    if (!cb.collider) return false;
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = bt::FromBt(cb.normal.normalized());
    hit.collider = cb.collider;
    return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(Vector3 centre, float radius, std::uint32_t layerMask,
                                                    QueryTriggers triggers) const {
    if (!(radius > 0.0f)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt::ToBt(centre)));
    OverlapCallback cb(&probe, layerMask, triggers);
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

}  // namespace eng
