/*
 * Keeps the part-skin names now on show and rebuilds the whole composed skin from them after each
 * change. SetMeal and SetSkin copy a replacement name over a current one and then call
 * SetSkinItems, which passes the meal and the nine people to ApplyComposedSkin. The current names
 * are overwritten, so nothing here can bring back an earlier look.
 */
#include "game/levels/CrowdLevel5.h"

#include <array>

#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/levels/WifeLevel2.h"
#include "game/mechanics/CharacterPlay.h"

namespace game {

namespace {

using Person = std::string CrowdLevel5::*;
// Lets the numbered fields be reached by index. Entry i of this table and of kOld must be the same
// person, because SetSkin copies between equal indexes and the reflected names are built from
// them.
constexpr std::array<Person, CrowdLevel5::kPeople> kYoung{
    &CrowdLevel5::Young1, &CrowdLevel5::Young2, &CrowdLevel5::Young3,
    &CrowdLevel5::Young4, &CrowdLevel5::Young5, &CrowdLevel5::Young6,
    &CrowdLevel5::Young7, &CrowdLevel5::Young8, &CrowdLevel5::Young9};
constexpr std::array<Person, CrowdLevel5::kPeople> kOld{
    &CrowdLevel5::Old1, &CrowdLevel5::Old2, &CrowdLevel5::Old3,
    &CrowdLevel5::Old4, &CrowdLevel5::Old5, &CrowdLevel5::Old6,
    &CrowdLevel5::Old7, &CrowdLevel5::Old8, &CrowdLevel5::Old9};

}  // namespace

void CrowdLevel5::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    SetSkinItems();
}

std::vector<std::string> CrowdLevel5::SkinParts() const {
    std::vector<std::string> parts{Meal_C};
    for (Person young : kYoung) parts.push_back(this->*young);
    return parts;
}

void CrowdLevel5::SetSkinItems() {
    ApplyComposedSkin(skeletonAnimation.get(), SkinParts());
}

void CrowdLevel5::MixSkin() {
    // Looks the skeleton up again, so this does not depend on Awake having run.
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    SetSkinItems();
}

void CrowdLevel5::SetMeal() {
    Meal_C = Meal_Y;
    SetSkinItems();
}

void CrowdLevel5::SetSkin(int person) {
    // Numbers start at 1: person 3 becomes index 2, so Young3 takes the name in Old3. An
    // out-of-range number only recomposes the present skin.
    if (person >= 1 && person <= kPeople) {
        const auto i = static_cast<std::size_t>(person - 1);
        this->*kYoung[i] = this->*kOld[i];
    }
    SetSkinItems();
}

void CrowdLevel5::UpdateKin(const std::string& _skinName) {
    // The stored part names stay as they are, so a later SetSkinItems composes from them and not
    // from this name.
    UpdateSkin(skeletonAnimation.get(), _skinName);
}

void CrowdLevel5::PlayStateSpin(const std::string& animName, int loopTime,
                                std::function<void()> _action) {
    // With an empty name `_action` is dropped, not run, so a caller must not rely on it to
    // continue.
    if (animName.empty()) return;
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

VORN_REFLECT(CrowdLevel5) {
    using C = CrowdLevel5;
    r.Field("Meal_C", &C::Meal_C);
    r.Field("Meal_Y", &C::Meal_Y);
    for (int i = 0; i < C::kPeople; ++i) {
        r.Field("Young" + std::to_string(i + 1), kYoung[static_cast<std::size_t>(i)]);
        r.Field("Old" + std::to_string(i + 1), kOld[static_cast<std::size_t>(i)]);
    }
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("SetSkinItems", &C::SetSkinItems);
    r.Op("MixSkin", &C::MixSkin);
    r.Op("SetMeal", &C::SetMeal);
    r.Op("SetSkin", &C::SetSkin);
    r.Op("UpdateKin", &C::UpdateKin);
}

}  // namespace game
