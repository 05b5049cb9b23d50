/*
 * Runs a minigame of breaking boxes, from laying them out to reporting that the last one needed is
 * broken. StartMinigame copies the layout for the current level, counts its colours into a total
 * and then spawns the boxes. Each touch comes in through MiniGameCollectableCollected, which
 * decides whether the box breaks, has BreakBox count and replaces it, and then compares the count
 * with the total. A red box also starts a routine that slows time and throws the car, running on
 * beside the game. NextTarget reads the boxes left in the container, not the counters.
 */
#include "game/action/DestructionMinigame.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/action/MinigameManager.h"
#include "game/action/SlowMotion.h"
#include "game/audio/AudioManager.h"
#include "game/state/ContactTags.h"

namespace {
// These index the prefab and counter arrays as well as the layouts' type lists, so the order must
// be the same in all of them.
constexpr int kWhite = 0, kBlue = 1, kGreen = 2, kRed = 3;
constexpr float kBreakEffectLifetime = 3.0f;
constexpr float kThrowDelay = 0.3f;
constexpr float kExplosionRadius = 5.0f;
constexpr float kExplosionForce = 1000.0f;

// The counters are floats; the cast makes the log read "3" and not "3.000000".
std::string Count(float n) { return std::to_string(static_cast<int>(n)); }
}  // namespace

// Gives the field itself, not a copy, so a caller can alter the stored layout. Anything outside 1
// to 6 lands on layout 0: 7 and -1 both do.
std::vector<eng::Vector3>& DestructionMinigame::PositionsOfLayout(int layout) {
    std::vector<eng::Vector3>* layouts[kLayouts] = {&boxSpawnPositionsL0, &boxSpawnPositionsL1, &boxSpawnPositionsL2,
                                                    &boxSpawnPositionsL3, &boxSpawnPositionsL4, &boxSpawnPositionsL5,
                                                    &boxSpawnPositionsL6};
    return *layouts[layout >= 1 && layout < kLayouts ? layout : 0];
}

// Entry i is the colour of position i in the same layout, so the two lists must be kept in the
// same order and length.
std::vector<int>& DestructionMinigame::TypesOfLayout(int layout) {
    std::vector<int>* layouts[kLayouts] = {&boxSpawnTypeL0, &boxSpawnTypeL1, &boxSpawnTypeL2, &boxSpawnTypeL3,
                                           &boxSpawnTypeL4, &boxSpawnTypeL5, &boxSpawnTypeL6};
    return *layouts[layout >= 1 && layout < kLayouts ? layout : 0];
}

void DestructionMinigame::StartMinigame() {
    currentCollectablesCollected = 0;
    boxCurrentCollectedByType = {};
    Minigame::StartMinigame();
    // Copied, so the stored layouts stay as they are while a round is played.
    collectablesPositionsCurrent = PositionsOfLayout(timesCompleted);
    boxSpawnTypeCurrent = TypesOfLayout(timesCompleted);
    CountBoxTypes();
    // Red boxes are left out because completion does not wait for them: 3 white, 2 blue, 1 green
    // and 4 red give a total of 6. The colours must have been counted before this.
    collectableTotals = static_cast<int>(boxTotalByType[kWhite] + boxTotalByType[kBlue] + boxTotalByType[kGreen]);
    currentCollectablesCollected = 0;
    SpawnBoxes();
}

void DestructionMinigame::CountBoxTypes() {
    boxTotalByType = {};
    // A type outside 0 to 3 is passed over here, as it would index past the array; SpawnBoxes
    // makes no box for it either.
    for (int type : boxSpawnTypeCurrent)
        if (type >= 0 && type < kColours) boxTotalByType[static_cast<std::size_t>(type)] += 1.0f;
    eng::Log::Info("Boxes by type: white " + Count(boxTotalByType[kWhite]) + ", blue " + Count(boxTotalByType[kBlue]) +
                   ", green " + Count(boxTotalByType[kGreen]) + ", red " + Count(boxTotalByType[kRed]));
}

void DestructionMinigame::SpawnBoxes() {
    eng::Transform* container = collectablesContainer.get();
    if (!BF_ASSERT(container, "DestructionMinigame: no container for the boxes")) return;
    for (std::size_t i = 0; i < collectablesPositionsCurrent.size(); ++i) {
        // A position without a type gets -1, which the test below turns into a warning and a
        // skipped box.
        const int type = i < boxSpawnTypeCurrent.size() ? boxSpawnTypeCurrent[i] : -1;
        if (type < 0 || type >= kColours || !boxPrefabs[static_cast<std::size_t>(type)]) {
            eng::Log::Warning("DestructionMinigame: no box for position " + std::to_string(i));
            continue;
        }
        eng::GameObject& box = world().Instantiate(boxPrefabs[static_cast<std::size_t>(type)], container);
        box.transform().SetPositionAndRotation(collectablesPositionsCurrent[i], eng::Quaternion::identity());
    }
}

void DestructionMinigame::MiniGameCollectableCollected(ContactTag collectableTag, eng::Transform& collectableTr,
                                                       bool isFliping, bool isSmashing, eng::GameObject& car) {
    if (collectableTag == ContactTag::WhiteBox) {
        BreakBox(collectableTr, kWhite, "BoxBreaking");
    } else if (collectableTag == ContactTag::BlueBox) {
        // Leaving here keeps the box standing and uncounted, so the car can come back and flip
        // into it. Green boxes do the same for a smash.
        if (!isFliping) return;
        BreakBox(collectableTr, kBlue, "BoxBreaking");
    } else if (collectableTag == ContactTag::GreenBox) {
        if (!isSmashing) return;
        BreakBox(collectableTr, kGreen, "BoxBreaking");
    } else if (collectableTag == ContactTag::RedBox) {
        boxCurrentCollectedByType[kRed] += 1.0f;
        // The blast centre is read before BreakBox destroys the box, and the routine keeps its own
        // copy for the throw that follows later.
        StartCoroutine(ApplyForce(&car, collectableTr.position()));
        BreakBox(collectableTr, kRed, "Explotion");
    }
    CheckMinigameCompletion();
}

// Counts a broken box (red ones are counted by the caller, since they do not
// take part in completion), replaces it with its breaking effect and plays
// its sound. The completion check follows in the caller.
void DestructionMinigame::BreakBox(eng::Transform& box, int colour, const char* sound) {
    if (colour != kRed) {
        ++currentCollectablesCollected;
        boxCurrentCollectedByType[static_cast<std::size_t>(colour)] += 1.0f;
    }
    eng::Log::Info("Box broken: " + box.gameObject().tag() + ", " + std::to_string(currentCollectablesCollected) +
                   " of " + std::to_string(collectableTotals));
    // Taken before the box is destroyed, since the effect has to stand exactly where it stood.
    const eng::Vector3 position = box.position();
    const eng::Quaternion rotation = box.rotation();
    world().Destroy(box.gameObject());
    // A colour without an effect prefab simply disappears, with its sound still played.
    if (const eng::Prefab& effectTemplate = BreakBoxPrefabs[static_cast<std::size_t>(colour)]) {
        eng::GameObject& effect = world().Instantiate(effectTemplate, &transform());
        effect.transform().SetPositionAndRotation(position, rotation);
        world().Destroy(effect, kBreakEffectLifetime);
    }
    AudioManager::Play(audioManager, sound);
}

void DestructionMinigame::CheckMinigameCompletion() {
    if (currentCollectablesCollected != collectableTotals) return;
    if (MinigameManager* manager = MinigameManager::instance.get()) manager->EndMinigame(true);
}

// Takes a handle because the car may be destroyed during the waits; it is looked up again before
// the push. With a slow motion of 2 s, time slows 0.3 s after the touch, the push comes at 1.3 s
// and normal speed returns at 2.3 s, all in real time.
eng::Routine DestructionMinigame::ApplyForce(eng::Handle<eng::GameObject> car, eng::Vector3 ExplotionCenter) {
    if (!car || !car->GetComponent<eng::Rigidbody>()) co_return;
    co_await eng::WaitForFixedSecondsRealtime{kThrowDelay};
    // Started and not awaited, so that the throw falls in the middle of the slow motion and not
    // after it.
    StartCoroutine(SlowMotionEffect());
    co_await eng::WaitForFixedSecondsRealtime{slowMotionDuration * 0.5f};
    eng::GameObject* target = car.get();
    eng::Rigidbody* body = target ? target->GetComponent<eng::Rigidbody>() : nullptr;
    if (!body) co_return;
    // Measured at the moment of the throw, from where the car is by then. Normalizing makes the
    // push equally strong at any distance.
    const eng::Vector3 away = (target->transform().position() - ExplotionCenter).normalized();
    body->AddForce(away * forceMagnitude, eng::ForceMode::Impulse);
}

eng::Routine DestructionMinigame::SlowMotionEffect() {
    SlowMotion::Begin(slowMotionScale);
    // Counts routines between Begin and End, so OnDisable can tell whether one was cut off.
    ++slowMotions_;
    co_await eng::WaitForFixedSecondsRealtime{slowMotionDuration};
    --slowMotions_;
    SlowMotion::End();
}

// A routine cut short (the scene unloads mid-throw) must not leave the next
// scene in slow motion.
void DestructionMinigame::OnDisable() {
    if (slowMotions_ == 0) return;
    slowMotions_ = 0;
    SlowMotion::End();
}

void DestructionMinigame::Explode(eng::GameObject& box) {
    const eng::Vector3 centre = box.transform().position();
    for (eng::Collider* collider : eng::PhysicsSystem::Of(world()).OverlapSphere(centre, kExplosionRadius)) {
        // A collider without a body is not pushed but is still removed. The player is pushed and
        // kept.
        if (eng::Rigidbody* body = collider->attachedRigidbody())
            body->AddExplosionForce(kExplosionForce, centre, kExplosionRadius);
        if (!ContactTags::Is(collider->gameObject(), ContactTag::Player)) world().Destroy(collider->gameObject());
    }
}

std::optional<eng::Vector3> DestructionMinigame::NextTarget(eng::Vector3 from) const {
    const eng::Transform* container = collectablesContainer.get();
    if (!container) return std::nullopt;
    // Stays empty when no box is left, so the caller gets no target instead of a false position.
    std::optional<eng::Vector3> best;
    float bestScore = 0.0f;
    for (const eng::Transform* child : container->children()) {
        const eng::GameObject& box = child->gameObject();
        const bool isBox = ContactTags::Is(box, ContactTag::WhiteBox) || ContactTags::Is(box, ContactTag::BlueBox) ||
                           ContactTags::Is(box, ContactTag::GreenBox) || ContactTags::Is(box, ContactTag::RedBox);
        if (!isBox || !box.activeInHierarchy()) continue;
        // A red box counts as far away: it is to be avoided while any other stands.
        const float penalty = ContactTags::Is(box, ContactTag::RedBox) ? 1e6f : 0.0f;
        // Squared distance is enough for comparing. The penalty equals 1000 m squared: a red box 2
        // m away scores 1,000,004 and loses to a white one at 30 m with 900. Among red boxes the
        // nearest still wins.
        const float score = (child->position() - from).sqrMagnitude() + penalty;
        if (!best || score < bestScore) {
            best = child->position();
            bestScore = score;
        }
    }
    return best;
}
