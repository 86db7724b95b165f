/*
 * Builds and destroys the engine UI objects for the full-screen advert and the keyed banner boxes,
 * all under one canvas made on first use. It holds no timing or rules: the caller passes in text,
 * places and callbacks, and buttons run those callbacks. ShowFullScreen builds a page whose
 * countdown is empty and whose close button is hidden, and UpdateFullScreen then fills them in
 * until HideFullScreen. Banner boxes are rebuilt on each PutView rather than changed in place.
 */
#include "sdk/adsim/AdOverlay.h"

#include <algorithm>
#include <utility>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk::adsim {
namespace {

constexpr int kAboveEverything = 32000;

// Adds a child placed by anchors, the base of everything drawn here. Anchors from 0 to 1 with a
// zero size fill the parent; equal anchors pin the box to one point and make the size its own.
engine::ui::RectTransform& Box(const char* name, engine::Transform& parent, engine::Vec2 anchorMin,
                               engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 at,
                               engine::Vec2 size) {
    auto& rt = engine::GameObject::Create(name, &parent).AddComponent<engine::ui::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

engine::ui::Text& Label(engine::Transform& parent, const std::string& text, int size,
                        engine::Color color, engine::TextAnchor alignment) {
    auto& rt = Box("Label", parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& label = rt.gameObject().AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    // The text lies over its parent's whole area, so it must not take the pointer from the button
    // there.
    label.raycastTarget = false;
    return label;
}

}  // namespace

AdOverlay::~AdOverlay() {
    // At process exit the object table may be gone already; with no World there is nothing to draw.
    if (engine::World::TryGet() && root_) engine::Destroy(root_.get());
}

// Creates the canvas when root_ holds none and otherwise returns the one there. It is marked to
// outlive scene loads, since an advert may span one.
engine::GameObject& AdOverlay::Root() {
    if (root_) return *root_;
    auto& root = engine::GameObject::Create("AdOverlay");
    root.AddComponent<engine::ui::Canvas>().sortingOrder = kAboveEverything;
    engine::DontDestroyOnLoad(root);
    root_ = &root;
    return root;
}

void AdOverlay::ShowFullScreen(const std::string& label, std::function<void()> close,
                               std::function<void()> click) {
    // Clears an earlier page first, so there is never a second one whose references are lost.
    HideFullScreen();
    auto& page = Box("FullScreenAd", Root().transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    page.gameObject().AddComponent<engine::ui::Image>().color = {0.09f, 0.11f, 0.16f, 1};
    // The whole page is the click area; the close button is a separate child with its own
    // callback.
    page.gameObject().AddComponent<engine::ui::Button>().onClick.AddListener(std::move(click));
    fullScreen_ = &page.gameObject();
    // Sizes are written for a screen 1080 pixels wide and scaled by width: at 540 pixels the unit
    // is 0.5 and the title's font size 36.
    const float unit = static_cast<float>(engine::Screen::width()) / 1080.f;

    auto& banner = Box("Title", page.transform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 120 * unit},
                       {0, 400 * unit});
    Label(banner.transform(), "Test Ad\n" + label, static_cast<int>(72 * unit), engine::Color::white(),
          engine::TextAnchor::MiddleCenter);
    auto& note = Box("Note", page.transform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -200 * unit},
                     {0, 120 * unit});
    Label(note.transform(), "This is a test advert. Tap to open the advertiser.",
          static_cast<int>(36 * unit), {0.75f, 0.78f, 0.85f, 1}, engine::TextAnchor::MiddleCenter);

    auto& counter = Box("Countdown", page.transform(), {0, 1}, {0, 1}, {0, 1}, {40 * unit, -40 * unit},
                        {520 * unit, 90 * unit});
    countdown_ = &Label(counter.transform(), "", static_cast<int>(40 * unit), engine::Color::white(),
                        engine::TextAnchor::MiddleLeft);

    auto& close_ = Box("CloseButton", page.transform(), {1, 1}, {1, 1}, {1, 1}, {-40 * unit, -40 * unit},
                       {110 * unit, 110 * unit});
    close_.gameObject().AddComponent<engine::ui::Image>().color = {1, 1, 1, 0.9f};
    close_.gameObject().AddComponent<engine::ui::Button>().onClick.AddListener(std::move(close));
    Label(close_.transform(), "X", static_cast<int>(60 * unit), {0.1f, 0.1f, 0.1f, 1},
          engine::TextAnchor::MiddleCenter);
    // Stays hidden until UpdateFullScreen is told the countdown is over.
    close_.gameObject().SetActive(false);
    closeButton_ = &close_.gameObject();
}

// Called on each tick, so it touches the text and the button only when they change. With no page
// up both references are empty and nothing happens.
void AdOverlay::UpdateFullScreen(const std::string& countdown, bool closeButton) {
    if (countdown_ && countdown_->text != countdown) countdown_->text = countdown;
    if (closeButton_ && closeButton_->activeSelf() != closeButton) closeButton_->SetActive(closeButton);
}

// The countdown and close button belong to the page, so their references are dropped with it.
// Calling this with no page up is harmless.
void AdOverlay::HideFullScreen() {
    if (fullScreen_) engine::Destroy(fullScreen_.get());
    fullScreen_ = closeButton_ = nullptr;
    countdown_ = nullptr;
}

// Replaces whatever was drawn for the key, so a move, a new label, or expanding and collapsing all
// take this one path. A hidden view is built too, only inactive.
void AdOverlay::PutView(std::uint64_t key, const std::string& label, engine::Rect px, bool visible,
                        bool expanded, std::function<void()> collapse) {
    auto& slot = views_[key];
    if (slot) engine::Destroy(slot.get());
    // Expanded, a strip grows to a third of the screen's height, away from its edge.
    const float screenH = static_cast<float>(engine::Screen::height());
    // A strip whose middle is in the lower half keeps its bottom edge and grows upwards. On a
    // 1920-pixel screen, a strip at y 1770 and 150 high becomes 640 high at y 1280, still ending
    // at 1920. A strip in the upper half keeps its y and grows down.
    engine::Rect box = px;
    if (expanded) {
        box.height = std::max(px.height, screenH / 3);
        if (px.y + px.height / 2 > screenH / 2) box.y = px.y + px.height - box.height;
    }
    // The rectangle counts y downwards from the top, the anchored position upwards, hence the
    // minus sign.
    auto& rt = Box("AdView", Root().transform(), {0, 1}, {0, 1}, {0, 1}, {box.x, -box.y}, {box.width, box.height});
    rt.gameObject().AddComponent<engine::ui::Image>().color = {0.93f, 0.93f, 0.88f, 1};
    // The font follows the unexpanded height, so the label keeps its size when the strip grows: 52
    // for a 150-pixel strip, and never below 12.
    Label(rt.transform(), "Test Ad: " + label, std::max(12, static_cast<int>(px.height * 0.35f)),
          {0.2f, 0.2f, 0.2f, 1}, engine::TextAnchor::MiddleCenter);
    if (expanded) {
        const float side = std::max(40.f, px.height * 0.6f);
        auto& button = Box("CollapseButton", rt.transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {side, side});
        button.gameObject().AddComponent<engine::ui::Image>().color = {0.2f, 0.2f, 0.2f, 0.85f};
        button.gameObject().AddComponent<engine::ui::Button>().onClick.AddListener(std::move(collapse));
        Label(button.transform(), "v", static_cast<int>(side * 0.6f), engine::Color::white(),
              engine::TextAnchor::MiddleCenter);
    }
    rt.gameObject().SetActive(visible);
    slot = &rt.gameObject();
}

void AdOverlay::RemoveView(std::uint64_t key) {
    auto it = views_.find(key);
    if (it == views_.end()) return;
    if (it->second) engine::Destroy(it->second.get());
    views_.erase(it);
}

}  // namespace sdk::adsim
