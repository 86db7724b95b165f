/*
 * Steers a line of girls through indexGirl, which marks the one at the front. MoveToStartPos
 * advances the index and brings up the next girl with the rest attached to her; the methods that
 * finish with a girl queue DelayMove one second later. Animation calls for the line skip the front
 * girl, who is handled on her own.
 */
#include "game/levels/Level56Controller.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "game/levels/Level56Girl.h"

namespace game {

namespace {
constexpr float kNextGirlDelay = 1;
constexpr float kResetOrderDelay = 3;
constexpr int kBehindOrder = -1004;  // drawn behind the whole line
}  // namespace

// Gives null for an index outside the list or an empty slot, so callers must test the result.
Level56Girl* Level56Controller::FrontGirl() const {
    if (indexGirl < 0 || indexGirl >= static_cast<int>(Girls.size())) return nullptr;
    return Girls[static_cast<std::size_t>(indexGirl)].get();
}

template <class F>
void Level56Controller::EachBehindFront(F&& f) const {
    // An index of -1 visits the whole line. The clamp keeps a lower index from turning into a huge
    // unsigned number.
    for (std::size_t i = static_cast<std::size_t>(std::max(indexGirl + 1, 0)); i < Girls.size();
         ++i)
        if (Level56Girl* girl = Girls[i].get()) f(*girl);
}

void Level56Controller::OnDisable() {
    // Drops any DelayMove or DelayResetOrder still waiting.
    CancelInvoke();
    StopAllCoroutines();
}

void Level56Controller::MoveToStartPos() {
    ++indexGirl;
    // With the index now at 2, girls 0 and 1 lose their colliders.
    for (int i = 0; i < indexGirl && i < static_cast<int>(Girls.size()); ++i)
        if (Level56Girl* girl = Girls[static_cast<std::size_t>(i)].get())
            girl->SetColliderEnabled(false);
    Level56Girl* front = FrontGirl();
    if (!front) return;
    // Attached before the front girl moves, so that she carries the line with her.
    EachBehindFront(
        [front](Level56Girl& girl) { girl.transform().SetParent(&front->transform(), true); });
    front->MoveToStartPos();
    PlayWalk();
}

void Level56Controller::PlayWalk() {
    EachBehindFront([](Level56Girl& girl) { girl.PlayWalk(); });
}

void Level56Controller::PlayIdle() {
    EachBehindFront([](Level56Girl& girl) { girl.PlayIdle(); });
}

void Level56Controller::SetNoParent() {
    // Covers the whole list, not just those behind the front, and so undoes the attaching in
    // MoveToStartPos.
    for (const auto& g : Girls)
        if (Level56Girl* girl = g.get()) girl->transform().SetParent(parentGirl.get(), true);
}

void Level56Controller::SetOrder(int order) {
    if (Level56Girl* front = FrontGirl()) front->SetOrder(order);
    Invoke(
        "DelayResetOrder", [this] { DelayResetOrder(); }, kResetOrderDelay);
}

void Level56Controller::DelayResetOrder() {
    // The index is read when the delay ends. If SetOrder ran at index 0 and the line has since
    // moved to 1, girl 0 goes behind; if it is still 0, nothing changes.
    const int before = indexGirl - 1;
    if (before < 0 || before >= static_cast<int>(Girls.size())) return;
    if (Level56Girl* girl = Girls[static_cast<std::size_t>(before)].get())
        girl->SetOrder(kBehindOrder);
}

void Level56Controller::PlayCurrentGirlMoveDone(const std::string& anim) {
    Level56Girl* front = FrontGirl();
    if (!front) return;
    // The animation may end after she is gone, so the callback tests a Ref.
    engine::Ref<Level56Girl> girl(front);
    front->PlayMoveDone(anim, [girl] {
        if (girl) girl->PlayIdle();
    });
    Invoke(
        "DelayMove", [this] { DelayMove(); }, kNextGirlDelay);
}

void Level56Controller::PlayGirlCar() {
    if (Level56Girl* front = FrontGirl()) front->gameObject().SetActive(false);
    Invoke(
        "DelayMove", [this] { DelayMove(); }, kNextGirlDelay);
}

VORN_REFLECT(Level56Controller) {
    using C = Level56Controller;
    r.Field("indexGirl", &C::indexGirl);
    r.Field("parentGirl", &C::parentGirl);
    r.Field("Girls", &C::Girls);
    r.Op("MoveToStartPos", &C::MoveToStartPos);
    r.Op("DelayMove", &C::DelayMove);
    r.Op("PlayWalk", &C::PlayWalk);
    r.Op("PlayIdle", &C::PlayIdle);
    r.Op("SetNoParent", &C::SetNoParent);
    r.Op("SetOrder", &C::SetOrder);
    r.Op("DelayResetOrder", &C::DelayResetOrder);
    r.Op("PlayCurrentGirlMoveDone", &C::PlayCurrentGirlMoveDone);
    r.Op("PlayGirlCar", &C::PlayGirlCar);
}

}  // namespace game
