#pragma once
// A draggable item judged by overlap: on release it is accepted by the "Slot" trigger it is
// touching, when that target is free and the kinds match (or the target takes `All`). A focus
// target makes it the only one that accepts the item. It does not report to the
// DragDropController; its scene events are wired to whatever completes a step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"
#include "game/mechanics/DragDropItemType.h"
#include "toolkit/localization/WordIDs.h"

namespace engine {
class Camera;
class MeshRenderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

class DragDropRightPos;

class DragDropCollision : public engine::Behaviour {
  public:
    DragDropItemType dragDropItemType = DragDropItemType::Type1;
    int depth = 100;  // sprite sorting order while held
    float timeMove = 0.1f;
    bool allowToRightPos = true;
    bool allowControllDragDrop = false;
    bool allowDeactiveWhenDone = true;
    bool useAnimWhenEnable = false;
    float delayActiveDragDropRightPos = 0;
    std::vector<engine::Ref<DragDropRightPos>> ListDragDropRightPos;
    engine::Ref<DragDropRightPos> focusTarget;
    engine::Ref<VornToolKit::UILocalizationComponent> uiLocalizationComponent;
    bool useFXChange = true;
    bool isBlockTouch = false;

    engine::SceneEvent actionCompleted;          // accepted and settled
    engine::SceneEvent actionMouseDownCallBack;  // accepted press
    engine::SceneEvent actionMouseUpWrongpos;    // every handled release

    // Run-time state.
    bool isTouching = false;
    engine::Vec3 deltaPos;
    engine::Vec3 originPos;
    engine::Vec3 originScale;
    int originOrderLayer = 0;
    bool IsCompleted = false;
    bool isCollision = false;
    engine::Ref<DragDropRightPos> dragDropRightPos;  // the target touched now
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void AllowToRightPos() { allowToRightPos = true; }
    void SetBlockTouch() { isBlockTouch = true; }
    void RemoveBlockTouch() { isBlockTouch = false; }
    void SetOriginCustomPos();
    void SetDepth(float _depth);
    void TargetTransform(engine::Transform* target);
    void TargetTransform1(engine::Transform* target);
    void SetParent(engine::Transform* _parent);
    void SetMeshOrder(int order);
    void RotateOriginPos();
    // Shows the item's own bubble with `_wordIDs` for 1.5 s.
    void GetAnim(VornToolKit::WordIDs _wordIDs);
    void DeactiveLocalized();
    void ClearBubble();
    void SetDragDropState(bool allow);
    void DelayActiveDragDropRightPos() { SetDragDropState(true); }

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    bool Gated() const;
    void Settle(DragDropRightPos& target);
    void TellCharacter(DragDropRightPos& target);

    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
