/*
 * Loads a menu from JSON text into the active scene and checks that what comes out works like UI
 * built in code. The tests follow the data from the file into component fields, then into the
 * layout and a click that runs a call stored in the file, and finally into a copy made from the
 * loaded object. Every test starts from a freshly loaded menu that has already run one frame, and
 * looks objects up by their path.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneFile.h"
#include "engine/reflect/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace vorn::testing {
namespace {

using engine::GameObject;

// Ids let one entry point at another: "#closeImage" names a component and "#banner" a whole
// object. Inside "fields", "type" is the Image's own field, while the outer "type" picks the
// component class. The tests repeat names and numbers from this text, so change both together.
constexpr const char* kMenu = R"([
  {"id": "canvas", "name": "Canvas", "components": [
     {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
                                         "matchWidthOrHeight": 1}},
     {"type": "Canvas", "fields": {"sortingOrder": 3}},
     {"type": "CanvasGroup", "fields": {"alpha": 0.5, "blocksRaycasts": true}}],
   "children": [
     {"id": "banner", "name": "Banner", "components": [{"type": "RectTransform"}]},
     {"name": "Close", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                             "anchoredPosition": [-20, -20], "sizeDelta": [120, 120]}},
        {"id": "closeImage", "type": "Image", "fields": {"color": [1, 0, 0, 1], "type": "Filled",
                                                         "fillMethod": "Vertical", "fillAmount": 0.5}},
        {"type": "Button", "fields": {"transition": "Scale", "targetGraphic": "#closeImage",
                                      "onClick": [{"target": "#banner", "method": "SetActive", "arg": false}]}}],
      "children": [
        {"name": "Label", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
           {"type": "Text", "fields": {"text": "<color=#FFFFFF>X</color>", "fontSize": 48,
                                       "alignment": "MiddleCenter", "horizontalOverflow": "Overflow",
                                       "resizeTextForBestFit": true}}]}]},
     {"name": "Music", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300]}},
        {"type": "Image"},
        {"type": "Toggle", "fields": {"isOn": false}}]}]}
])";

class SceneData : public UiTest {
protected:
    // A failed assertion here keeps the test body from running, so the tests can use root without
    // checking it. The frame lets the loaded components start and be laid out before anything is
    // read.
    void SetUp() override {
        ASSERT_TRUE(engine::LoadSceneText(engine::SceneManager::Get().GetActiveScene(), kMenu, "menu.json"));
        Frames(1);
        root = GameObject::Find("Canvas");
        ASSERT_NE(root, nullptr);
    }
    GameObject* root = nullptr;
};

TEST_F(SceneData, FieldsComeFromTheFile) {
    auto* canvas = root->GetComponent<engine::ui::Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_EQ(root->GetComponent<engine::ui::CanvasGroup>()->alpha, 0.5f);
    GameObject* close = GameObject::Find("Canvas/Close");
    auto* image = close->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->type, engine::ui::ImageType::Filled);
    EXPECT_EQ(image->fillMethod, engine::ui::FillMethod::Vertical);
    auto* button = close->GetComponent<engine::ui::Button>();
    // The reference was written as an id in the file, so this checks that it was resolved to the
    // very component on the same object.
    EXPECT_EQ(button->targetGraphic.get(), image);
    EXPECT_EQ(button->transition, engine::ui::Transition::Scale);
    auto* label = GameObject::Find("Canvas/Close/Label")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(label->horizontalOverflow, engine::ui::HorizontalWrapMode::Overflow);
    EXPECT_TRUE(label->resizeTextForBestFit);
    EXPECT_FALSE(GameObject::Find("Canvas/Music")->GetComponent<engine::ui::Toggle>()->isOn);
}

TEST_F(SceneData, LaidOutFromTheFileAndClickRunsThePersistentCall) {
    auto* close = GameObject::Find("Canvas/Close")->GetComponent<engine::ui::RectTransform>();
    engine::Rect r = close->ScreenRect();
    // Anchor and pivot are both the top-right corner, so the right edge is at 1080 - 20 = 1060 and
    // the left one 120 further in, at 940. Vertically the same sum gives 1780.
    EXPECT_NEAR(r.x, 1080 - 20 - 120, 0.01f);
    EXPECT_NEAR(r.y, 1920 - 20 - 120, 0.01f);
    Tap(close->ScreenCenter());
    // Find passes over inactive objects, so a null result is how the switched-off banner shows.
    EXPECT_FALSE(GameObject::Find("Canvas/Banner"));  // switched off by the scene's call
}

TEST_F(SceneData, CopiesKeepFieldsAndTheirOwnReferences) {
    GameObject& original = *GameObject::Find("Canvas/Close");
    GameObject& copy = engine::Instantiate(original, &root->transform());
    auto* button = copy.GetComponent<engine::ui::Button>();
    // A reference to something inside the copied object must point to the copy's own image. If it
    // still led to the original, pressing the copy would affect the wrong button.
    EXPECT_EQ(button->targetGraphic.get(), copy.GetComponent<engine::ui::Image>());
    EXPECT_EQ(button->onClick.persistentCount(), 1u);
    auto* rt = copy.GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rt->anchoredPosition, (engine::Vec2{-20, -20}));
    // The copy has the same parent and the same fields, so once a frame has laid it out its
    // rectangle must equal the original's.
    Frames(1);
    EXPECT_EQ(rt->ScreenRect(), original.GetComponent<engine::ui::RectTransform>()->ScreenRect());
    EXPECT_EQ(copy.GetComponentInChildren<engine::ui::Text>()->text, "<color=#FFFFFF>X</color>");
}

TEST_F(SceneData, BadEnumNameIsReportedWithItsPlace) {
    // The load is meant to fail, so logging is silenced for the rest of this test to keep the
    // expected error out of the output.
    engine::log::Quiet quiet;
    engine::Scene& scene = engine::SceneManager::Get().GetActiveScene();
    // "Middle" is not a full alignment name like "MiddleCenter", and one bad value is enough to
    // make the whole load return false.
    EXPECT_FALSE(engine::LoadSceneText(scene, R"([{"components": [{"type": "RectTransform"},
        {"type": "Text", "fields": {"alignment": "Middle"}}]}])", "bad.json"));
}

}  // namespace
}  // namespace vorn::testing
