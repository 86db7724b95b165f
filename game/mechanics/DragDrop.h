#pragma once
// A scene object the player drags with a finger and drops onto one of its drop targets
// (`ListTargetPos`, searched in list order). A right drop animates it into the target, fires
// `actionCompleted` and counts toward the level's DragDropController; a wrong drop returns it
// or leaves it where it was released. Every pointer hook does nothing unless the level root
// exists and allows control, and a controller is found.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"
#include "engine/text/Enum.h"

namespace engine {
class BoxCollider2D;
class Camera;
class MeshRenderer;
class SkeletonAnimation;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class DragDropController;
class DragDropRightPos;

enum class DragDropObjectType { Sprite = 0, Skeletal = 1 };

class DragDrop : public engine::Behaviour {
  public:
    // World z of an object moving into its target.
    static constexpr float depth = 100.0f;

    bool allowInstance = true;
    bool allowDeltaPos = true;
    engine::Ref<DragDropController> dragDropController;
    DragDropObjectType dragDropObjectType = DragDropObjectType::Sprite;
    std::vector<engine::Ref<DragDropRightPos>> ListTargetPos;
    engine::Ref<engine::Transform> touchPos;
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> targetMoveBack;
    float scaleBonus = 0.05f;
    float distanceToRightPos = 0.5f;
    float delaySoundEnd = 0;
    bool allowDragWhenRightPos = true;
    bool useAnimWhenDone = true;
    bool moveBackWhenWrongPos = false;
    bool destroySlotWhenRightPos = false;
    bool destroyItemWhenRightPos = false;
    bool activeTargetWhenRightPos = false;
    bool allowRightPos = true;
    bool useRotateAtFirst = true;
    bool isReadyForStart = true;
    bool isBlockTouch = false;
    bool useSortOrderWhenRightPos = false;
    engine::Vec3 scaleEnd;
    engine::Vec3 scaleEndOverride;
    float timeScaleEnd = 0.15f;
    bool scaleEndToOrigin = true;
    bool scaleToOrigin = true;
    bool allowRotate = true;
    bool disableMeshRendererWhenWrongPos = false;
    bool useBoxColliderAtFirst = false;
    bool useScaleAtFirst = false;
    bool rotateFollowSlotWhenRightPos = false;
    bool scaleFollowSlotWhenRightPos = false;
    bool rotateAndPositionToLocalTarget = false;
    engine::Vec2 originBoxColliderSize;
    engine::Ref<DragDrop> objectNextUnbox;
    float timeMove = 0.1f;
    bool useFXChange = true;
    float distanceCheckDraging = 0.1f;

    engine::SceneEvent actionCompleted;               // right drop
    engine::SceneEvent actionMouseDownCallBack;       // accepted press
    engine::SceneEvent actionMouseDragCheckCallBack;  // first time a press becomes a drag
    engine::SceneEvent actionMouseUpWrongpos;         // wrong drop
    engine::SceneEvent actionSoundEnd;                // delayed success sound
    engine::SceneEvent actionPickupWrong;             // refused press
    engine::SceneEvent actionSoundNoticeBlock;        // refused press, sound on

    // Run-time state.
    bool isTouching = false;
    bool isDraging = false;
    bool IsCompleted = false;
    engine::Ref<DragDropRightPos> dragDropRightPos;
    engine::Vec3 deltaPos;
    engine::Vec3 originPos;
    engine::Vec3 originScale;
    int originOrderLayer = 0;
    engine::Vec2 boxColliderSize;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void AllowRightPos(bool _allowRightPos) { allowRightPos = _allowRightPos; }
    void SetReadyForStart() { isReadyForStart = true; }
    void SetBlockTouch() { isBlockTouch = true; }
    void RemoveBlockTouch() { isBlockTouch = false; }
    // Later right drops fire nothing.
    void CleadActionComplete();
    void MoveToOrinPos();
    void RotateOriginPos();
    void RotateFlowRightPos(int index);
    void FitObjecToRigthPosition();
    void SetOriginCustomPos();
    void SetDepth(float _depth);
    void TargetTransform(engine::Transform* target);
    void SetParent(engine::Transform* _parent);
    void ChangeSprite(std::shared_ptr<engine::Sprite> _sprite);
    void SetPareOrder(engine::SpriteRenderer* renderer);
    void SetMeshOrder(int order);
    void PlayAnimation(const std::string& animName);
    void PlayAnimationLoop(const std::string& animName);
    bool IsAnimationAvailable(const std::string& animationName) const;
    void PlayAnimationEnd(const std::string& animName);
    void PlaySoundEnd();
    void ClearBubble();
    void GetBoxColliderSize();
    void GetMeshRender();
    bool IsSrpiteDragDropObjectType() const {
        return dragDropObjectType == DragDropObjectType::Sprite;
    }
    bool UseBoxColldierAiFirst() const { return useBoxColliderAtFirst; }

    void Start() override;
    void OnDisable() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

  protected:
    // The controller this object reports to, taking the level's when none is set; null when
    // input is gated off or no controller exists.
    DragDropController* ActiveController();
    engine::Vec3 PointerWorld(const engine::PointerEventData& e) const;

  private:
    DragDropRightPos* FindTarget(const DragDropController& controller) const;
    void RightDrop(DragDropRightPos& target, DragDropController& controller);
    void WrongDrop();
    void RestoreOrders();
    engine::Routine EndAnimation(std::string animName);

    engine::Ref<engine::Camera> camera_;
};

}  // namespace game

template <>
struct engine::EnumNames<game::DragDropObjectType> {
    static constexpr engine::EnumMember<game::DragDropObjectType> members[] = {
        {game::DragDropObjectType::Sprite, "Sprite"},
        {game::DragDropObjectType::Skeletal, "Skeletal"},
    };
};
