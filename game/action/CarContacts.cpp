/*
 * Sorts the car's contacts by tag and layer and hands each to the manager that owns the outcome.
 * Start looks up the four managers that pickups and entry points need, while the respawn and the
 * dome's force applier are looked up at the moment of contact. Triggers cover water, pickups and
 * minigame entry points; solid collisions cover domes, camera shake and sparks. A manager that is
 * missing when needed is reported by an assert and that reaction is skipped.
 */
#include "game/action/CarContacts.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/action/CarPartManager.h"
#include "game/action/CarRespawn.h"
#include "game/action/DomoForceApplier.h"
#include "game/action/HardCurrencyManager.h"
#include "game/action/MinigameManager.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/camera/CameraShakeManager.h"
#include "game/state/ContactTags.h"

void CarContacts::Start() {
    softCurrencyFarmingManager = world().FindFirst<SoftCurrencyFarmingManager>();
    hardCurrencyManager = world().FindFirst<HardCurrencyManager>();
    carPartManager = world().FindFirst<CarPartManager>();
    minigameManager = world().FindFirst<MinigameManager>();
}

// Each test stands alone, in this order.
void CarContacts::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& object = other.gameObject();
    if (ContactTags::Is(object, ContactTag::Water)) EnterWater(other);
    if (ContactTags::OnLayer(object, ContactLayer::Pickup)) TakePickup(other);
    // The trigger is a child of the entry point, and the managers are given the parent. A tagged
    // trigger without a parent is therefore ignored.
    const bool start = ContactTags::Is(object, ContactTag::EntryPoint);
    const bool zone = ContactTags::Is(object, ContactTag::EntryPointZone);
    eng::Transform* entryPoint = object.transform().parent();
    if ((!start && !zone) || !entryPoint) return;
    MinigameManager* minigames = minigameManager.get();
    if (!BF_ASSERT(minigames, "an entry point in a scene without a MinigameManager")) return;
    if (start) minigames->StartMinigame(*entryPoint);
    if (zone) minigames->InstanceateEntryPointPs(*entryPoint, 0);
}

void CarContacts::OnTriggerExit(eng::Collider& other) {
    eng::GameObject& object = other.gameObject();
    eng::Transform* entryPoint = object.transform().parent();
    // Leaving the start trigger itself does nothing; only the zone has an idle effect to take
    // away.
    if (!ContactTags::Is(object, ContactTag::EntryPointZone) || !entryPoint) return;
    MinigameManager* minigames = minigameManager.get();
    // A scene taken down around a car that stands in a zone removes the
    // zone after the manager: the exit comes with nothing left to tidy.
    if (!minigames && !(minigameManager.id() == eng::ObjectId{})) return;
    if (BF_ASSERT(minigames, "an entry point zone in a scene without a MinigameManager"))
        minigames->DestroyEntryPoinIdletPs(*entryPoint);
}

void CarContacts::EnterWater(const eng::Collider& water) {
    CarRespawn* respawn = world().FindFirst<CarRespawn>();
    if (!BF_ASSERT(respawn, "water in a scene without a CarRespawn")) return;
    // The trigger gives no contact point, so the point of the water's bounds nearest the car
    // serves as the place for the splash.
    respawn->WaterRespawn(water.ClosestPointOnBounds(transform().position()));
}

void CarContacts::TakePickup(eng::Collider& pickup) {
    eng::GameObject& object = pickup.gameObject();
    if (ContactTags::Is(object, ContactTag::SoftCurrency)) {
        // Off first, so that a second collider of the car meeting it in the
        // same step cannot take it again.
        if (!object.activeInHierarchy()) return;
        object.SetActive(false);
        SoftCurrencyFarmingManager* farming = softCurrencyFarmingManager.get();
        if (BF_ASSERT(farming, "a coin in a scene without a SoftCurrencyFarmingManager"))
            farming->NewSoftCurrencyCollected(ContactTags::Of(object), object.transform().position());
    }
    if (ContactTags::Is(object, ContactTag::HardCurrency)) {
        // The pickup is passed on still active. CarPartCollected below works the same way: it
        // ignores an inactive pickup and switches it off itself, so switching a part off here
        // would lose it.
        HardCurrencyManager* hc = hardCurrencyManager.get();
        if (BF_ASSERT(hc, "hard currency in a scene without a HardCurrencyManager")) hc->HardCurrencyCollected(object);
    }
    if (ContactTags::Is(object, ContactTag::CarPart)) {
        CarPartManager* parts = carPartManager.get();
        if (BF_ASSERT(parts, "a car part in a scene without a CarPartManager")) parts->CarPartCollected(object);
    }
}

void CarContacts::OnCollisionEnter(const eng::Collision& collision) {
    // A dome hit also goes on to the shake test, so a fast one both throws the car and shakes the
    // camera.
    if (collision.gameObject && ContactTags::Is(*collision.gameObject, ContactTag::Domo)) HitDome(collision);
    ShakeByImpact(collision);
}

// Whatever the strength of the hit, the dome throws the car back.
void CarContacts::HitDome(const eng::Collision& collision) {
    DomoForceApplier* applier = world().FindFirst<DomoForceApplier>();
    if (!BF_ASSERT(applier, "a dome in a scene without a DomoForceApplier") || !collision.collider) return;
    const eng::Vector3 point = collision.collider->ClosestPointOnBounds(transform().position());
    // A collision without contact points still throws the car, with straight up as the normal.
    const eng::Vector3 normal = collision.contacts.empty() ? eng::Vector3::up() : collision.contacts.front().normal;
    applier->ApplyForce(&gameObject(), point, normal);
}

void CarContacts::ShakeByImpact(const eng::Collision& collision) {
    const float v = collision.relativeVelocity.magnitude();
    // Tested from the strongest down, so one hit plays one shake at most. The limits are strict:
    // 25 m/s gives the medium shake with sparks, exactly 30 is still medium, and exactly 10 gives
    // nothing.
    if (v > kImpactMax) {
        CameraShakeManager::TriggerShake(CameraShakeManager::ShakeType::CollisionMax);
    } else if (v > kImpactMedium) {
        CameraShakeManager::TriggerShake(CameraShakeManager::ShakeType::CollisionMedium);
        Sparks(collision);
    } else if (v > kImpactMin) {
        CameraShakeManager::TriggerShake(CameraShakeManager::ShakeType::CollisionMin);
    }
}

void CarContacts::Sparks(const eng::Collision& collision) {
    if (!pSPrefabMetalImpact) return;
    // One effect for each contact point, turned to face along the surface normal. Each is
    // destroyed after kSparksLifetime, so repeated hits don't pile up objects.
    for (const eng::ContactPoint& contact : collision.contacts) {
        eng::GameObject& sparks = world().Instantiate(pSPrefabMetalImpact);
        sparks.transform().SetPositionAndRotation(contact.point,
                                                  eng::Quaternion::LookRotation(contact.normal, eng::Vector3::up()));
        world().Destroy(sparks, kSparksLifetime);
    }
}
