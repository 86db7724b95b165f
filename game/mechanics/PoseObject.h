#pragma once
// A sprite that cycles its pose on each short press (shorter than `_holdThreshold` of game
// time) and fits a target only in the pose whose sprite that target shows.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"
#include "game/mechanics/PolygonColliderSetUp.h"

namespace engine {
class Camera;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class DragDropRightPos;

class PoseObject : public engine::Behaviour {
  public:
    // World z of a placed pose object.
    static constexpr float depth = 100.0f;

    std::vector<engine::Ref<DragDropRightPos>> ListTargetPos;
    std::vector<std::shared_ptr<engine::Sprite>> ListPoseSprite;
    std::vector<PolygonColliderSetUp> polygonColliderSetUp;
    int currentPoseIndex = 0;
    float distanceToRightPos = 0.5f;
    bool moveBackWhenWrongPos = false;
    float timeMove = 0.1f;
    float _holdThreshold = 0.5f;
    bool isBlockTouch = false;

    engine::SceneEvent actionCompleted;
    engine::SceneEvent actionMouseDownCallBack;
    engine::SceneEvent actionMouseUpWrongpos;

    // Run-time state.
    bool IsCompleted = false;
    bool isTouching = false;
    engine::Vec3 deltaPos;
    engine::Vec3 originPos;
    int oringinSortingOrder = 0;
    double touchStartTime = 0;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void ChangePose();
    void SetBlockTouch() { isBlockTouch = true; }
    void RemoveBlockTouch() { isBlockTouch = false; }
    void SetOriginCustomPos();
    void SetDepth(float _depth);
    void TargetTransform(engine::Transform* target);
    void SetParent(engine::Transform* _parent);
    void RotateOriginPos();
    void RotateFlowRightPos(int index);
    // Editing aid: appends the polygon collider's current outline.
    void GetPath();

    void Start() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

  private:
    bool Gated() const;

    engine::Ref<engine::Camera> camera_;
};

}  // namespace game
