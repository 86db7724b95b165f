/*
 * Keeps a character's look as part names and flags and rebuilds one combined skin from them. Each
 * setter changes its name or flag and calls SetSkinItems, which passes the list from SkinParts to
 * ApplyComposedSkin. Awake and MixSkin fetch the skeleton component first, because the rebuild
 * does nothing without it. UpdateKin and PlayStateSpin go past the parts and act on the skeleton
 * directly.
 */
#include "game/levels/WifeLevel2.h"

#include "engine/reflect/Reflect.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/mechanics/CharacterPlay.h"

namespace game {

// Initializes the skeleton on demand, so a skin can be set before anything else has made it valid.
void ApplyComposedSkin(engine::SkeletonAnimation* skeleton, const std::vector<std::string>& parts) {
    if (!skeleton || (!skeleton->valid() && !skeleton->Initialize())) return;
    engine::Skeleton& s = *skeleton->skeleton();
    auto skin = s.ComposeSkin("custom", parts);
    if (!skin) return;
    s.SetSkin(std::move(*skin));
    // Has to follow SetSkin, so that the slots take their setup attachments from the new skin.
    s.SetSlotsToSetupPose();
}

void WifeLevel2::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    SetSkinItems();
}

// With the initial flags the list has nine names. After SetNoLegHair it has seven, as both leg
// hair parts hang on one flag.
std::vector<std::string> WifeLevel2::SkinParts() const {
    std::vector<std::string> parts{Arm, Body, Face, Hair};
    if (isHaveLegHair) {
        parts.push_back(OtherLegHair1);
        parts.push_back(OtherLegHair2);
    }
    if (isHaveAcness) parts.push_back(OtherAcness);
    // isHitDone outranks isHaveHit: once SetNoHit has run, SetHaveHit still sets its flag, but the
    // part stays out.
    if (isHaveHit && !isHitDone) parts.push_back(OtherHit);
    parts.push_back(Thigh);
    return parts;
}

void WifeLevel2::SetSkinItems() {
    ApplyComposedSkin(skeletonAnimation.get(), SkinParts());
}

void WifeLevel2::MixSkin() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    SetSkinItems();
}

void WifeLevel2::SetArm(const std::string& arm) {
    Arm = arm;
    SetSkinItems();
}

void WifeLevel2::SetBody(const std::string& body) {
    Body = body;
    SetSkinItems();
}

void WifeLevel2::SetHair(const std::string& hair) {
    Hair = hair;
    SetSkinItems();
}

// The lock is checked on entry and set before the rebuild, so the last face itself is still shown
// and every later call is ignored.
void WifeLevel2::SetFace(const std::string& face) {
    if (isFaceEnd) return;
    Face = face;
    if (face == kLastFace) isFaceEnd = true;
    SetSkinItems();
}

// Locks in the same way as SetFace, at kLastThigh.
void WifeLevel2::SetThigh(const std::string& thigh) {
    if (isThighDone) return;
    Thigh = thigh;
    if (thigh == kLastThigh) isThighDone = true;
    SetSkinItems();
}

void WifeLevel2::SetNoLegHair() {
    isHaveLegHair = false;
    SetSkinItems();
}

void WifeLevel2::SetNoAcness() {
    isHaveAcness = false;
    SetSkinItems();
}

void WifeLevel2::SetNoHit() {
    isHaveHit = false;
    isHitDone = true;
    SetSkinItems();
}

void WifeLevel2::SetHaveHit() {
    isHaveHit = true;
    SetSkinItems();
}

// Replaces the combined skin as a whole but leaves names and flags alone, so the next rebuild
// brings the combined look back.
void WifeLevel2::UpdateKin(const std::string& _skinName) {
    UpdateSkin(skeletonAnimation.get(), _skinName);
}

// loopTime is only compared with zero: 1 and 3 both loop without a count, and _action still runs
// at the end of the first loop.
void WifeLevel2::PlayStateSpin(const std::string& animName, int loopTime,
                               std::function<void()> _action) {
    if (animName.empty()) return;
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

VORN_REFLECT(WifeLevel2) {
    using C = WifeLevel2;
    r.Field("Arm", &C::Arm);
    r.Field("Body", &C::Body);
    r.Field("Face", &C::Face);
    r.Field("Hair", &C::Hair);
    r.Field("OtherLegHair1", &C::OtherLegHair1);
    r.Field("OtherLegHair2", &C::OtherLegHair2);
    r.Field("OtherAcness", &C::OtherAcness);
    r.Field("OtherHit", &C::OtherHit);
    r.Field("Thigh", &C::Thigh);
    r.Field("isHaveLegHair", &C::isHaveLegHair);
    r.Field("isHaveAcness", &C::isHaveAcness);
    r.Field("isHaveHit", &C::isHaveHit);
    r.Field("isFaceEnd", &C::isFaceEnd);
    r.Field("isHitDone", &C::isHitDone);
    r.Field("isThighDone", &C::isThighDone);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("SetSkinItems", &C::SetSkinItems);
    r.Op("MixSkin", &C::MixSkin);
    r.Op("SetArm", &C::SetArm);
    r.Op("SetBody", &C::SetBody);
    r.Op("SetFace", &C::SetFace);
    r.Op("SetHair", &C::SetHair);
    r.Op("SetThigh", &C::SetThigh);
    r.Op("SetNoLegHair", &C::SetNoLegHair);
    r.Op("SetNoAcness", &C::SetNoAcness);
    r.Op("SetNoHit", &C::SetNoHit);
    r.Op("SetHaveHit", &C::SetHaveHit);
    r.Op("UpdateKin", &C::UpdateKin);
}

}  // namespace game
