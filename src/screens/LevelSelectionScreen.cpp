// Paging, looks and page dots of the level map.
#include "screens/LevelSelectionScreen.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyValueStore.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "profile/ImageSpriteTag.h"
#include "screens/LevelSelectionBtn.h"
#include "screens/ScreenKeys.h"
#include "screens/UIController.h"

#include <algorithm>
#include <cmath>

namespace Orvane {

// Lays the pages of level buttons side by side in one container and turns pages by sliding it.
// panelLocation is where the container rests for currentPage, so the two must change together;
// during a drag or slide the container itself is elsewhere. Drags, scroll buttons and
// MoveToCurrentPanel all finish through StartSmoothMove, while ShowPagesInView follows the
// container's real position to switch pages on and off.
float LevelSelectionScreen::PageWidth() const {
    return m_canvasScaler ? m_canvasScaler->referenceResolution.x : 1080.0f;
}

void LevelSelectionScreen::Awake() {
    if (!m_pageContainer) return;
    const float width = PageWidth();
    // Pixels divided by the scale factor give canvas units: a height of 1920 at scale 1.5 is 1280.
    const float height = scene().screen().scaleFactor > 0
                             ? static_cast<float>(scene().screen().height) / scene().screen().scaleFactor
                             : 1920.0f;
    for (int i = 0; i < m_pageContainer->childCount(); ++i) {
        engine::Transform* page = m_pageContainer->GetChild(i);
        if (auto* rt = page->gameObject()->rectTransform()) rt->sizeDelta = {width, height};
        // At width 1080 the pages sit at 0, 1080 and 2160. The paging arithmetic relies on this
        // spacing of exactly one width.
        page->set_localPosition({width * static_cast<float>(i), 0, 0});
    }
}

void LevelSelectionScreen::OnEnable() {
    if (m_pageContainer) panelLocation = m_pageContainer->localPosition();
    if (UIController* ui = UIController::Instance()) {
        if (ui->topPanelWithHearts) ui->topPanelWithHearts->SetActive(true);
        if (ui->powerUpContextPanel) ui->powerUpContextPanel->SetActive(false);
        if (engine::GameObject* dialog = ui->commonMessageScreen; dialog && dialog->activeSelf()) {
            dialog->SetActive(false);
            // The dialog is hidden directly here, so its name has to be popped from the controller
            // too.
            ui->Pop(dialog->name);
        }
    }
    // This must come before RefreshScreen: with a current level of 0, every button would be set up
    // as locked.
    if (engine::PlayerPrefs::GetInt(ScreenKeys::kCurrentLevel, 0) == 0)
        engine::PlayerPrefs::SetInt(ScreenKeys::kCurrentLevel, 1);
    RefreshScreen();
    MoveToCurrentPanel();
    ShowPagesInView();
}

void LevelSelectionScreen::LateUpdate() { ShowPagesInView(); }  // after drags and page moves

void LevelSelectionScreen::ShowPagesInView() {
    if (!m_pageContainer) return;
    const float width = PageWidth();
    const float x = m_pageContainer->localPosition().x;
    for (int i = 0; i < m_pageContainer->childCount(); ++i) {
        engine::GameObject* page = m_pageContainer->GetChild(i)->gameObject();
        const float left = x + page->transform()->localPosition().x;  // the viewport spans +-width/2
        // With the container at -1080, the pages lie at -1080, 0 and 1080, and the strict
        // comparisons keep only the middle one. At -540 they lie at -540, 540 and 1620, so two are
        // active.
        const bool inView = left > -width && left < width;
        if (page->activeSelf() != inView) page->SetActive(inView);
    }
}

void LevelSelectionScreen::RefreshScreen() {
    const int current = engine::PlayerPrefs::GetInt(ScreenKeys::kCurrentLevel, 1);
    for (std::size_t i = 0; i < m_levelBtnList.size(); ++i) {
        LevelSelectionBtn* button = m_levelBtnList[i];
        if (!button) continue;
        const int index = static_cast<int>(i);
        engine::Button* selectable = button->ButtonComponent();
        // The index counts from 0 and levels from 1. With current level 7, indices 0 to 5 are
        // completed, 6 is the current level and the rest are locked.
        if (index < current - 1) {
            if (selectable) selectable->interactable = true;
            button->SetupButton(index + 1, "UnlockedAndCompleted", false, m_unlockedMaterial);
        } else if (index == current - 1) {
            if (selectable) selectable->interactable = true;
            button->SetupButton(current, "UnlockedAndIncompleted", false, m_unlockedMaterial);
        } else {
            if (selectable) selectable->interactable = false;
            button->SetupButton(index + 1, "LockedLevel", true, m_lockedMaterial);
        }
    }
    ToggleScrollButtons();
}

void LevelSelectionScreen::MoveToCurrentPanel() {
    if (!m_pageContainer) return;
    const int current = engine::PlayerPrefs::GetInt(ScreenKeys::kCurrentLevel, 1);
    const float width = PageWidth();
    // Adding back the widths of the page shown gives the place of page 1, and the loop then
    // subtracts those of the wanted page. From page 3 at -2160, level 30 gives 0 and then -1080,
    // page 2. This has to be worked out before the loop changes currentPage.
    float targetX = panelLocation.x + width * static_cast<float>(currentPage - 1);
    for (int p = 1; p <= totalPages; ++p) {
        if ((p - 1) * totalButtons < current && current <= p * totalButtons) {
            currentPage = p;
            targetX -= width * static_cast<float>(p - 1);
        }
    }
    // A level beyond the last page keeps the page: the target is the page shown now.
    if (current > totalPages * totalButtons) targetX = panelLocation.x;
    const engine::Vector3 target{targetX, panelLocation.y, panelLocation.z};
    StartSmoothMove(target);
    panelLocation = target;
    PageIndicatorSetup();
}

void LevelSelectionScreen::OnBeginDrag(engine::PointerEventData&) {
    // A move still running would fight the finger.
    if (m_move) StopCoroutine(m_move);
    m_move = 0;
}

void LevelSelectionScreen::OnDrag(engine::PointerEventData& data) {
    if (!m_pageContainer) return;
    const float k = scene().screen().scaleFactor > 0 ? scene().screen().scaleFactor : 1;
    // The finger moves in pixels and the container in canvas units: 300 pixels at scale 1.5 is 200
    // units.
    const float difference = (data.pressPosition.x - data.position.x) / k;
    // The offset is taken from the resting place and the press point at each event, so it does not
    // add up; panelLocation stays unchanged until the drag ends.
    engine::Vector3 p = panelLocation;
    p.x -= difference;
    m_pageContainer->set_localPosition(p);
}

void LevelSelectionScreen::OnEndDrag(engine::PointerEventData& data) {
    if (!m_pageContainer) return;
    const float screenWidth = static_cast<float>(std::max(1, scene().screen().width));
    const float fraction = (data.pressPosition.x - data.position.x) / screenWidth;
    // A positive fraction is a drag to the left, towards the next page. On a screen 1080 pixels
    // wide the threshold of 0.2 is 216 pixels. At the first or last page neither branch may apply,
    // and the target then stays the present page, which slides back.
    if (std::fabs(fraction) >= percentThreshold) {
        engine::Vector3 target = panelLocation;
        if (fraction > 0 && currentPage < totalPages) {
            ++currentPage;
            target.x -= PageWidth();
        } else if (fraction < 0 && currentPage > 1) {
            --currentPage;
            target.x += PageWidth();
        }
        StartSmoothMove(target);
        panelLocation = target;
    } else {
        StartSmoothMove(panelLocation);
    }
    PageIndicatorSetup();
}

void LevelSelectionScreen::StartSmoothMove(engine::Vector3 end) {
    if (!m_pageContainer) return;
    if (m_move) StopCoroutine(m_move);
    m_move = 0;
    // While the object is inactive no routine is started, and the container is put in place at
    // once.
    if (!gameObject()->activeInHierarchy()) {
        m_pageContainer->set_localPosition(end);
        return;
    }
    // The slide starts from where the container is now, so releasing a drag or interrupting a
    // slide causes no jump.
    m_move = StartCoroutine(SmoothMove(m_pageContainer->localPosition(), end, easing));
}

engine::Routine LevelSelectionScreen::SmoothMove(engine::Vector3 start, engine::Vector3 end,
                                                 float seconds) {
    float t = 0;
    while (t <= 1) {
        // A duration of 0 or less adds 2, which ends the slide in a single step. The last pass
        // takes t beyond 1, and the clamp makes it land exactly on the end.
        t += seconds > 0 ? engine::Time::deltaTime() / seconds : 2;
        float s = std::clamp(t, 0.0f, 1.0f);
        // Eases in and out: 0.25 becomes about 0.16, and 0.5 stays 0.5.
        s = s * s * (3 - 2 * s);
        if (m_pageContainer) m_pageContainer->set_localPosition(start + (end - start) * s);
        co_await engine::NextFrame{};
    }
    // Marks the slide as finished, so a later drag or move does not try to stop it.
    m_move = 0;
}

void LevelSelectionScreen::PageIndicatorSetup() {
    int k = currentPage - 1;
    // The dots are reused in groups of five: page 7 gives 6 - 5 = 1, the second dot, and page 12
    // gives 11 - 10 = 1 as well.
    if (currentPage >= 6 && currentPage <= 10) k -= 5;
    if (currentPage >= 11 && currentPage <= 15) k -= 10;
    for (std::size_t i = 0; i < m_pageIndicators.size(); ++i) {
        engine::Image* dot = m_pageIndicators[i];
        if (!dot) continue;
        if (auto* tag = dot->gameObject()->GetComponent<ImageSpriteTag>()) {
            tag->spriteTag = static_cast<int>(i) == k ? "CurrentPage" : "RemainingPages";
            tag->Apply();
        }
    }
    ToggleScrollButtons();
}

void LevelSelectionScreen::OnLeftScrollButtonPressed() {
    if (currentPage <= 1) return;
    --currentPage;
    // Going back a page moves the container right, for example from -1080 to 0.
    panelLocation.x += PageWidth();
    StartSmoothMove(panelLocation);
    RefreshScreen();
    PageIndicatorSetup();
}

void LevelSelectionScreen::OnRightScrollButtonPressed() {
    if (currentPage >= totalPages) return;
    ++currentPage;
    panelLocation.x -= PageWidth();
    StartSmoothMove(panelLocation);
    RefreshScreen();
    PageIndicatorSetup();
}

// Hides the arrow at either end, matching the early returns in the two scroll handlers.
void LevelSelectionScreen::ToggleScrollButtons() {
    if (m_btnLeftScroll) m_btnLeftScroll->gameObject()->SetActive(currentPage > 1);
    if (m_btnRightScroll) m_btnRightScroll->gameObject()->SetActive(currentPage < totalPages);
}

}  // namespace Orvane
