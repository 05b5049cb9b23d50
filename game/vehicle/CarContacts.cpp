/*
 * Sorts what the car runs into and hands it on. Triggers go by tag and layer to the water respawn,
 * the pickup managers or the minigame entry points, while one solid hit can both set off the
 * dome's throw and shake the camera. The managers found in Start are held as handles and tested at
 * each use, so a scene without one of them skips that reaction.
 */
#include "game/vehicle/CarContacts.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/action/CarPartManager.h"
#include "game/action/DomoForceApplier.h"
#include "game/action/HardCurrencyManager.h"
#include "game/action/MinigameManager.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/camera/CameraShakeManager.h"
#include "game/vehicle/CarRespawn.h"

void CarContacts::Start() {
    softCurrencyFarmingManager = world().FindFirst<SoftCurrencyFarmingManager>();
    hardCurrencyManager = world().FindFirst<HardCurrencyManager>();
    carPartManager = world().FindFirst<CarPartManager>();
    minigameManager = world().FindFirst<MinigameManager>();
}

// Each test stands alone, in this order.
void CarContacts::OnTriggerEnter(eng::Collider& other) {
    eng::GameObject& object = other.gameObject();
    if (object.CompareTag("water")) EnterWater(other);
    if (object.layer() == kPickupLayer) TakePickup(other);
    eng::Transform* entryPoint = object.transform().parent();
    MinigameManager* minigames = minigameManager.get();
    // This return has to follow the water and pickup tests: a coin without a parent is still
    // taken, while the entry point tests below need the parent, which is what the minigames are
    // given.
    if (!entryPoint || !minigames) return;
    if (object.CompareTag("EntryPoint")) minigames->StartMinigame(*entryPoint);
    if (object.CompareTag("EntryPoint Zone")) minigames->InstanceateEntryPointPs(*entryPoint, 0);
}

void CarContacts::OnTriggerExit(eng::Collider& other) {
    eng::GameObject& object = other.gameObject();
    eng::Transform* entryPoint = object.transform().parent();
    // Leaving undoes only the zone's effect; a minigame started by the "EntryPoint" trigger is not
    // touched here.
    if (!object.CompareTag("EntryPoint Zone") || !entryPoint) return;
    if (MinigameManager* minigames = minigameManager.get()) minigames->DestroyEntryPoinIdletPs(*entryPoint);
}

void CarContacts::EnterWater(const eng::Collider& water) {
    CarRespawn* respawn = world().FindFirst<CarRespawn>();
    if (!respawn) return;
    // The respawn gets the point of the water's bounds nearest the car, not the centre of the
    // water.
    respawn->WaterRespawn(water.ClosestPointOnBounds(transform().position()));
}

void CarContacts::TakePickup(eng::Collider& pickup) {
    eng::GameObject& object = pickup.gameObject();
    if (object.CompareTag("SoftCurrency")) {
        // Off first, so that a second collider of the car meeting it in the
        // same step cannot take it again.
        if (!object.activeInHierarchy()) return;
        object.SetActive(false);
        // The coin is already off by now, even when there is no manager to count it. Hard currency
        // and car parts are handed over still active, as the object itself.
        if (SoftCurrencyFarmingManager* farming = softCurrencyFarmingManager.get())
            farming->NewSoftCurrencyCollected(object.tag(), object.transform().position());
    }
    if (object.CompareTag("HardCurrency"))
        if (HardCurrencyManager* hc = hardCurrencyManager.get()) hc->HardCurrencyCollected(object);
    if (object.CompareTag("CarPart"))
        if (CarPartManager* parts = carPartManager.get()) parts->CarPartCollected(object);
}

void CarContacts::OnCollisionEnter(const eng::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag("Domo")) HitDome(collision);
    ShakeByImpact(collision);
}

// Whatever the strength of the hit, the dome throws the car back.
void CarContacts::HitDome(const eng::Collision& collision) {
    DomoForceApplier* applier = world().FindFirst<DomoForceApplier>();
    if (!applier || !collision.collider) return;
    const eng::Vector3 point = collision.collider->ClosestPointOnBounds(transform().position());
    // Without a contact the throw goes by straight up; otherwise the first contact's normal stands
    // for the whole hit.
    const eng::Vector3 normal = collision.contacts.empty() ? eng::Vector3::up() : collision.contacts.front().normal;
    applier->ApplyForce(&gameObject(), point, normal);
}

void CarContacts::ShakeByImpact(const eng::Collision& collision) {
    const float v = collision.relativeVelocity.magnitude();
    // Tested from the strongest down, so a hit plays one shake at most. The limits are strict: 35
    // m/s gives the big shake without sparks, 30 exactly still the medium one with sparks, 20
    // exactly the small one, and 10 exactly none.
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
    for (const eng::ContactPoint& contact : collision.contacts) {
        eng::GameObject& sparks = world().Instantiate(pSPrefabMetalImpact);
        // One copy per contact, its forward axis along the contact normal, so a hit with four
        // contacts leaves four copies, each with its own timed removal.
        sparks.transform().SetPositionAndRotation(contact.point,
                                                  eng::Quaternion::LookRotation(contact.normal, eng::Vector3::up()));
        world().Destroy(sparks, kSparksLifetime);
    }
}
