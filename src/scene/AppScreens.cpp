// Layout and wiring of the menu screens. Canvas units: 1080 wide, at least 1920 high (9:16 to
// 9:21); every screen's content sits inside the safe area.
#include "scene/AppScreens.h"

#include "data/SharedSettings.h"
#include "game/GamePlayUI.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "profile/ImageColorTag.h"
#include "profile/InputManager.h"
#include "profile/UIFeedback.h"
#include "profile/ImageSpriteTag.h"
#include "profile/LangaugeSelection.h"
#include "profile/LanguageButton.h"
#include "profile/MusicButton.h"
#include "profile/NotificationButton.h"
#include "profile/SelectTheme.h"
#include "profile/SettingsScreen.h"
#include "profile/SoundToggle.h"
#include "profile/TextColorTag.h"
#include "profile/ThemeButton.h"
#include "profile/ThemeManager.h"
#include "profile/VibrationToggle.h"
#include "scene/GameScene.h"
#include "screens/MenuTopBar.h"
#include "scene/EconomyScreens.h"
#include "scene/ServiceScreens.h"
#include "scene/TutorialScreen.h"
#include "scene/EndOfGameScreens.h"
#include "screens/CurrencyDisplay.h"
#include "scene/GameScreenLinks.h"
#include "screens/GameOver.h"
#include "screens/GameRetryAndQuit.h"
#include "screens/GameWin.h"
#include "screens/HealthPanelController.h"
#include "screens/PauseGame.h"
#include "screens/RescueGame.h"
#include "scene/SceneWidgets.h"
#include "scene/ScreenParts.h"
#include "scene/GoalScreenView.h"
#include "scene/GuideScreenView.h"
#include "screens/CommonMessageScreen.h"
#include "screens/HomeScreen.h"
#include "screens/LevelSelectionBtn.h"
#include "screens/LevelSelectionScreen.h"
#include "screens/OptionPanel.h"
#include "screens/SelectMode.h"
#include "screens/TipView.h"
#include "screens/TopPanelWithModeContext.h"
#include "screens/UIController.h"
#include "screens/UIExtentions.h"

#include <algorithm>

namespace Orvane::Scene {

namespace {

using Widgets::IconButton;
using Widgets::LabelButton;
using Widgets::Node;
using Widgets::TextStyle;
using Widgets::ThemedImage;
using Widgets::ThemedText;

// Builds the menu side of the game in code and hands the finished objects to UIController.
// BuildAppScreens creates the controller and three canvas layers, then calls the builders one
// after another; a builder creates its nodes, adds the screen's component, fills in its references
// and connects its buttons. Full screens start from BuildFullScreen and popups from BuildModal,
// which give them a shared background or panel and an opening animation. List entries for
// languages and themes are registered as templates, so the screens can create them later by name.
constexpr int kLevelsPerPage = 25;
// With 25 levels a page this caps the map at 375 tiles; BuildLevelSelectionScreen makes none for
// levels above that.
constexpr int kMaxPages = 15;
constexpr float kLevelTile = 168;
// Distance between the centres of neighbouring tiles, which leaves 196 - 168 = 28 units between
// them. Five columns span 4 * 196 + 168 = 952 units, inside the 1080 by 1000 page both ways.
constexpr float kLevelPitch = 196;
// Height of the strip the menu bar occupies. The home logo and the level map's header subtract it
// from their own offsets to stay below the bar, so a change here moves them too.
constexpr float kMenuTopBarHeight = 150;

// The gate and the press feedback of a button.
bool InputManagerPass() {
    // The gate comes first so that a refused press gives no sound or pulse. Handlers written as
    // lambdas in this file call this themselves; OnClick adds neither gate nor feedback to the
    // method it connects.
    if (!InputManager::PassButtonGate()) return false;
    if (UIFeedback* feedback = UIFeedback::Instance()) feedback->PlayButtonPressEffect();
    return true;
}

// Connects a button to a member function, with `owner` as the listener's key. The lambda holds
// `owner` as a raw pointer, so it must live as long as the listener; callers here pass a component
// of the screen the button belongs to.
template <class T, class M>
void OnClick(engine::Button* button, T* owner, M method) {
    button->onClick.Add(owner, [owner, method] { (owner->*method)(); });
}

// A full-screen screen: hidden, themed background, content inside the safe area.
struct FullScreen {
    engine::GameObject* root = nullptr;
    // The parent for a screen's content. `root` is the node to show and hide, and holds the
    // background as well.
    engine::Transform* safe = nullptr;
};

FullScreen BuildFullScreen(engine::Scene& scene, const std::string& name, engine::Transform* parent) {
    FullScreen s;
    s.root = scene.CreateUIObject(name, parent);
    s.root->rectTransform()->StretchToParent();
    // Made before the safe area, so it draws behind the content and is the root's first child.
    // BuildLevelSelectionScreen finds it by that index, so nothing may be inserted ahead of it.
    auto* bg = ThemedImage(scene, "Background", s.root->transform(), {0, 0}, {0, 0}, "Background");
    bg->rectTransform()->StretchToParent();
    bg->raycastTarget = true;  // the screen under it takes no touches
    auto* safe = scene.CreateUIObject("SafeArea", s.root->transform());
    safe->rectTransform()->StretchToParent();
    safe->AddComponent<SafeAreaFit>();
    s.safe = safe->transform();
    // The content grows in over the background, which shows at once.
    ScreenAnimation::AddTo(s.root, s.safe, false);
    s.root->SetActive(false);
    return s;
}

// A modal popup with the open and close animation.
Widgets::Popup BuildModal(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                          engine::Vector2 size, const std::string& titleTag, const std::string& title) {
    Widgets::Popup p = Widgets::ModalPopup(scene, name, parent, size);
    // The overlay shows at once and the panel slides in (a fade redraws every picture).
    ScreenAnimation::AddTo(p.root, p.panel, false);
    // An empty tag means no title at all: BuildMessageScreen uses this and makes its own caption,
    // whose text can change. Otherwise the title sits 90 below the panel's top edge, so a panel
    // 1500 high gets it at y = 750 - 90 = 660.
    if (!titleTag.empty())
        ThemedText(scene, "txtTitle", p.panel, {0, size.y / 2 - 90}, {size.x - 200, 100}, title,
                   {72, "PopUpTitle", engine::TextAnchor::MiddleCenter, true}, titleTag);
    return p;
}

// Places `node` at `y` below the top (negative) or above the bottom (positive) of its parent.
void AnchorTop(engine::GameObject* node, float y) {
    auto* rt = node->rectTransform();
    // Both anchors go to the middle of the parent's top edge, so the node keeps its distance from
    // that edge on taller screens. The x offset given at creation is kept.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->anchoredPosition = {rt->anchoredPosition.x, y};
}

void AnchorBottom(engine::GameObject* node, float y) {
    auto* rt = node->rectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->anchoredPosition = {rt->anchoredPosition.x, y};
}

engine::Text* Caption(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                      engine::Vector2 position, engine::Vector2 size, const std::string& text,
                      int fontSize, const std::string& tag, const std::string& colour = "Text",
                      engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    return ThemedText(scene, name, parent, position, size, text, {fontSize, colour, anchor, true}, tag);
}

// --- Home -----------------------------------------------------------------------------------

engine::GameObject* BuildLogo(engine::Scene& scene, engine::Transform* parent) {
    auto* logo = Node(scene, "Logo", parent, {0, 0}, {900, 420});
    // A little board of pieces over the name: the game's own blocks, in the theme's colours.
    const char* tags[] = {"b1", "b2", "b3", "b4", "b5", "b6"};
    // Each cell holds 0 for a gap or a 1-based index into `tags`, so 1 picks "b1". The six columns
    // lie 90 apart from x = -225 to 225, which centres the grid, and blocks 84 wide leave gaps of
    // 6.
    const int layout[3][6] = {{1, 1, 0, 3, 0, 0}, {0, 2, 2, 3, 3, 5}, {4, 4, 2, 0, 6, 5}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 6; ++c)
            if (layout[r][c])
                ThemedImage(scene, "LogoBlock", logo->transform(),
                            {-225 + c * 90.0f, 165 - r * 90.0f}, {84, 84},
                            tags[layout[r][c] - 1]);
    // The name sits clear of the blocks' bottom row (y -57).
    Caption(scene, "txtGameName", logo->transform(), {0, -135}, {900, 110}, "Orvane Blocks", 96, "");
    return logo;
}

// Returns the home component and hands back the option row through `options`, which is output
// only: whatever it held before is overwritten.
HomeScreen* BuildHome(engine::Scene& scene, engine::Transform* parent, OptionPanel*& options) {
    FullScreen s = BuildFullScreen(scene, UIController::kHomeScreen, parent);
    auto* home = s.root->AddComponent<HomeScreen>();
    // The logo's position ends up 150 + 250 = 400 below the safe area's top. Being 420 high, it
    // begins 190 down, 40 units under the menu bar's strip.
    AnchorTop(BuildLogo(scene, s.safe), -kMenuTopBarHeight - 250);

    auto* column = Node(scene, "ModeButtons", s.safe, {0, -230}, {760, 1000});
    auto* col = column->transform();
    home->m_btnLevelMode = LabelButton(scene, "btnLevels", col, {0, 390}, {720, 180}, "ButtonPrimary", "Levels", "Levels");
    home->m_btnClassicMode = LabelButton(scene, "btnClassic", col, {0, 190}, {720, 150}, "ButtonSecondary", "Classic", "ClassicMode");
    // Timed, Blast and Advance stay local, since HomeScreen is given no reference to them and they
    // reach it only through their clicks. The pairs at x = -186 and 186 are 348 wide, which leaves
    // 24 units between them.
    auto* timed = LabelButton(scene, "btnTimed", col, {-186, 10}, {348, 140}, "ButtonSecondary", "Timed", "TimedMode");
    auto* blast = LabelButton(scene, "btnBlast", col, {186, 10}, {348, 140}, "ButtonSecondary", "Blast", "BlastMode");
    auto* advance = LabelButton(scene, "btnAdvance", col, {-186, -160}, {348, 140}, "ButtonSecondary", "Advance", "AdvanceMode");
    home->m_otherMode = LabelButton(scene, "btnOtherModes", col, {186, -160}, {348, 140}, "ButtonSecondary", "Modes", "txtModes");
    OnClick(home->m_btnLevelMode, home, &HomeScreen::OnLevelModeButtonPressed);
    OnClick(home->m_btnClassicMode, home, &HomeScreen::OnClassicModeButtonPressed);
    OnClick(timed, home, &HomeScreen::OnTimeModeButtonPressed);
    OnClick(blast, home, &HomeScreen::OnBlastModeButtonPressed);
    OnClick(advance, home, &HomeScreen::OnAdvanceModeButtonPressed);
    OnClick(home->m_otherMode, home, &HomeScreen::OnOtherModesPressed);
    // Until level 1 has been offered only Levels plays; the others stay visible but idle.
    for (engine::Button* b : {timed, blast, advance}) b->interactable = true;

    // A child of the Levels button, so it moves and hides with that button.
    auto* badge = ThemedImage(scene, "NewBadge", home->m_btnLevelMode->transform(), {320, 70}, {84, 84}, "Star");
    badge->preserveAspect = true;
    home->m_tag = badge->gameObject();
    // A child of the column and not of the Levels button, so its position has to be changed by
    // hand if that button moves from {0, 390}. It is created after the mode buttons and so draws
    // over them.
    auto* hand = ThemedImage(scene, "HandAnimation", col, {230, 290}, {150, 150}, "Hand");
    hand->preserveAspect = true;
    hand->gameObject()->AddComponent<HandBob>();
    home->m_handAnimation = hand->gameObject();

    auto* row = Node(scene, "OptionPanel", s.safe, {0, 0}, {1000, 170});
    AnchorBottom(row, 150);
    options = row->AddComponent<OptionPanel>();
    auto* settings = IconButton(scene, "btnOptionSettings", row->transform(), {-330, 0}, 140, "Settings");
    auto* language = IconButton(scene, "btnOptionLanguage", row->transform(), {-110, 0}, 140, "Language");
    auto* theme = IconButton(scene, "btnOptionTheme", row->transform(), {110, 0}, 140, "Theme");
    auto* rate = IconButton(scene, "btnOptionRate", row->transform(), {330, 0}, 140, "Star");
    OnClick(settings, options, &OptionPanel::OnSettingsButtonPressed);
    OnClick(language, options, &OptionPanel::OnSelectLangaugeButtonPressed);
    OnClick(theme, options, &OptionPanel::OnThemeButtonPressed);
    OnClick(rate, options, &OptionPanel::OnRateButtonPressed);
    options->themeSettingButton = theme->gameObject();
    return home;
}

// --- Mode selection -------------------------------------------------------------------------

engine::GameObject* BuildSelectMode(engine::Scene& scene, engine::Transform* parent) {
    Widgets::Popup p = BuildModal(scene, UIController::kSelectMode, parent, {880, 1240}, "txtSelectMode", "Select Mode");
    auto* modes = p.root->AddComponent<SelectMode>();
    // One row of the table below. Keeping the method pointer beside the names lets a single loop
    // create and connect the buttons, and the table's order is their order from top to bottom.
    struct Entry {
        const char* name;
        const char* tag;
        const char* label;
        void (SelectMode::*method)();
    };
    const Entry entries[] = {
        {"btnModeClassic", "ClassicMode", "Classic", &SelectMode::OnClassicModeButtonPressed},
        {"btnModeTimed", "TimedMode", "Timed", &SelectMode::OnTimeModeButtonPressed},
        {"btnModeBlast", "BlastMode", "Blast", &SelectMode::OnBlastModeButtonPressed},
        {"btnModeAdvance", "AdvanceMode", "Advance", &SelectMode::OnAdvanceModeButtonPressed},
        {"btnModeLevels", "Levels", "Levels", &SelectMode::OnLevelModeButtonPressed},
    };
    // Five buttons in steps of 170 land at 340, 170, 0, -170 and -340, which centres the column.
    // With another entry in the table this start value would have to rise to keep it centred.
    float y = 340;
    for (const Entry& e : entries) {
        // The label is a `const char*`, so one side is made a std::string to compare the text; two
        // plain pointers would compare addresses.
        auto* b = LabelButton(scene, e.name, p.panel, {0, y}, {640, 140}, e.label == std::string("Levels") ? "ButtonPrimary" : "ButtonSecondary", e.label, e.tag);
        OnClick(b, modes, e.method);
        y -= 170;
    }
    OnClick(IconButton(scene, "btnModeBack", p.panel, {-340, 530}, 110, "Back"), modes, &SelectMode::OnBackButtonPressed);
    OnClick(IconButton(scene, "btnModeClose", p.panel, {340, 530}, 110, "Close"), modes, &SelectMode::OnCloseButtonPressed);
    return p.root;
}

// --- Menu top bar ---------------------------------------------------------------------------

engine::GameObject* BuildMenuTopBar(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    auto* root = scene.CreateUIObject("TopPanelWithHearts", parent);
    root->rectTransform()->StretchToParent();
    // The root takes the safe-area fit and not the bar, so the bar's offset from the top counts
    // from the safe area's edge instead of the screen's.
    root->AddComponent<SafeAreaFit>();
    auto* bar = Node(scene, "Bar", root->transform(), {0, 0}, {1040, kMenuTopBarHeight - 20});
    // Half of 150 puts the bar's centre 75 below the top. The bar is 130 high, so 10 units stay
    // free above and below it within its strip.
    AnchorTop(bar, -kMenuTopBarHeight / 2);
    auto* b = bar->transform();
    auto* top = root->AddComponent<MenuTopBar>();
    auto* coins = ThemedImage(scene, "CoinPanel", b, {-300, 0}, {380, 100}, "ProgressBarBG", {}, true);
    auto* coinIcon = ThemedImage(scene, "MenuCoinsIcon", coins->transform(), {-150, 0}, {90, 90}, "Coin");
    coinIcon->preserveAspect = true;
    // The coin count steps to a new balance (the bar keeps only the lives up to date itself).
    auto* coinText = ThemedText(scene, "txtCoins", coins->transform(), {30, 0}, {260, 90}, "0",
                                {54, "Text", engine::TextAnchor::MiddleCenter, true});
    auto* display = coinText->gameObject()->AddComponent<CurrencyDisplay>();
    display->txtCoinsBalance = coinText;
    display->parentPanel = root;
    auto* lives = ThemedImage(scene, "LivesPanel", b, {300, 0}, {380, 100}, "ProgressBarBG", {}, true);
    ThemedImage(scene, "Heart", lives->transform(), {-150, 0}, {90, 90}, "Heart")->preserveAspect = true;
    // The lives button opens the lives panel (no gate, as on the phone).
    lives->raycastTarget = true;
    lives->gameObject()->name = "btnLives";
    // `ui` is the listener's key and is captured by reference, so the controller must outlive this
    // button. BuildAppScreens creates it on an object of its own before any screen.
    lives->gameObject()->AddComponent<engine::Button>()->onClick.Add(&ui, [&ui] { ui.OpenLivesPanel(); });
    top->txtLives = ThemedText(scene, "txtLives", lives->transform(), {30, 0}, {260, 90}, "5",
                               {54, "Text", engine::TextAnchor::MiddleCenter, true});
    ui.MenuCoinsIcon = coinIcon->rectTransform();
    root->SetActive(false);
    return root;
}

// --- Settings, language, themes -------------------------------------------------------------

// A switch: a pill with a fill and a knob (a slider the switch control drives, not the finger).
engine::Button* SwitchSlider(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                             engine::Vector2 position) {
    auto* back = ThemedImage(scene, name, parent, position, {170, 76}, "ProgressBarBG", {}, true);
    back->raycastTarget = true;
    auto* fill = ThemedImage(scene, "Fill", back->transform(), {0, 0}, {0, 0}, "ProgressBarFill", {}, true);
    fill->rectTransform()->StretchToParent();
    // The knob's centre moves within this 110-wide area instead of along the full 170 of the pill.
    // At the full width half of the knob would hang over the end.
    auto* handleArea = Node(scene, "HandleArea", back->transform(), {0, 0}, {110, 76});
    auto* handle = ThemedImage(scene, "Handle", handleArea->transform(), {0, 0}, {64, 64}, "WhiteSprite");
    handle->preserveAspect = true;
    auto* slider = back->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill->rectTransform();
    slider->handleRect = handle->rectTransform();
    slider->interactable = false;  // a tap switches; the value only shows the state
    // The Button shares a node with the Slider. Callers add their switch control to the node of
    // the returned button, so the control has both on its own object.
    return back->gameObject()->AddComponent<engine::Button>();
}

engine::GameObject* BuildSettings(engine::Scene& scene, engine::Transform* parent, UIController& ui) {
    Widgets::Popup p = BuildModal(scene, UIController::kSettings, parent, {920, 1500}, "txtSettings", "Settings");
    auto* settings = p.root->AddComponent<SettingsScreen>();
    // The label also makes the node's name: "Sound" gives "txtSound". Only the caption is placed
    // here; the control to its right gets the same y in a call of its own, so the two numbers must
    // change together.
    auto row = [&](const char* label, const char* tag, float y) {
        Caption(scene, std::string("txt") + label, p.panel, {-150, y}, {460, 90}, label, 52, tag,
                "PopUpText", engine::TextAnchor::MiddleLeft);
    };
    row("Sound", "txtSound", 440);
    SwitchSlider(scene, "btnSettingsSound", p.panel, {250, 440})->gameObject()->AddComponent<SoundToggle>();
    row("Vibration", "txtVibration", 320);
    // VibrationToggle goes onto the node that already has the Slider, so its Awake finds that one
    // without searching the children.
    SwitchSlider(scene, "btnSettingsVibration", p.panel, {250, 320})->gameObject()->AddComponent<VibrationToggle>();
    row("Music", "txtMusic", 200);
    auto* music = IconButton(scene, "btnSettingsMusic", p.panel, {250, 200}, 110, "MusicON");
    // Unlike the slider switches, the two icon switches are given their picture here, because the
    // image to change is the button's own.
    auto* musicSwitch = music->gameObject()->AddComponent<MusicButton>();
    musicSwitch->thisImage = music->GetComponent<engine::Image>();
    row("Notifications", "txtNotification", 80);
    auto* bell = IconButton(scene, "btnSettingsNotification", p.panel, {250, 80}, 110, "NotificationON");
    bell->gameObject()->AddComponent<NotificationButton>()->thisImage = bell->GetComponent<engine::Image>();
    struct Entry {
        const char* name;
        const char* icon;
        const char* tag;
        const char* label;
        void (SettingsScreen::*method)();
        engine::Vector2 at;
    };
    // Two rows of three, 280 apart. The captions hang 110 below their icons: in the first row they
    // end at -120 - 110 - 30 = -260, and the second row's icons begin at -380 + 70 = -310, so 50
    // units stay free between the rows.
    const Entry entries[] = {
        {"btnSettingsLanguage", "Language", "txtLanguage", "Language", &SettingsScreen::OnSelectLanguageButtonPressed, {-280, -120}},
        {"btnSettingsTheme", "Theme", "txtTheme", "Themes", &SettingsScreen::OnSelectThemeButtonPressed, {0, -120}},
        {"btnSettingsRate", "Star", "txtRateUs", "Rate us", &SettingsScreen::OnAppReviewButtonPressed, {280, -120}},
        {"btnSettingsSupport", "Mail", "txtSupport", "Support", &SettingsScreen::OnSupportButtonPressed, {-280, -380}},
        {"btnSettingsShare", "Share", "txtShare", "Share", &SettingsScreen::OnShareButtonPressed, {0, -380}},
        {"btnSettingsPrivacy", "Privacy", "txtPrivacy", "Privacy", &SettingsScreen::OnPrivacyPolicyButtonPressed, {280, -380}},
    };
    for (const Entry& e : entries) {
        auto* b = IconButton(scene, e.name, p.panel, e.at, 140, e.icon);
        OnClick(b, settings, e.method);
        Caption(scene, "Label", b->transform(), {0, -110}, {260, 60}, e.label, 36, e.tag, "PopUpText");
        // The entry is recognised by its node name, so renaming it in the table without changing
        // this line would leave supportButton unset.
        if (std::string(e.name) == "btnSettingsSupport") settings->supportButton = b->gameObject();
    }
    OnClick(IconButton(scene, "btnSettingsClose", p.panel, {380, 670}, 110, "Close"), settings, &SettingsScreen::OnCloseButtonPressed);
    // The callbacks below run long after this function has returned, so they copy these two plain
    // pointers. Both the controller and the popup's root must still exist when a callback is
    // called.
    UIController* controller = &ui;
    engine::GameObject* self = p.root;
    settings->navigation.close = [self] { UIExtentions::Deactivate(self); };
    settings->navigation.openAppReview = [controller] { controller->OpenAppReviewScreen(); };
    settings->navigation.showThemeScreen = [controller] { controller->OpenThemeScreen(); };
    settings->navigation.showLanguageScreen = [controller] { controller->OpenLanguageScreen(); };
    settings->navigation.showConsentDialogue = [controller] { controller->ShowConsentDialogue(); };
    return p.root;
}

void RegisterLanguageEntry(engine::Scene& scene) {
    // A second build in the same scene keeps the template that is already registered.
    if (scene.HasTemplate("LanguageButton")) return;
    // The recipe runs later, once for each entry wanted, and so captures nothing from here: it
    // works only with the scene and parent it is given. The node it returns is the root of the new
    // entry.
    scene.RegisterTemplate("LanguageButton", [](engine::Scene& s, engine::Transform* parent) {
        engine::Image* bg = ThemedImage(s, "LanguageButton", parent, {0, 0}, {700, 110}, "ButtonSecondary", {}, true);
        bg->raycastTarget = true;
        auto* button = bg->gameObject()->AddComponent<engine::Button>();
        auto* entry = bg->gameObject()->AddComponent<Localization::LanguageButton>();
        entry->thisButton = button;
        entry->txtLangaugeName = ThemedText(s, "txtLanguageName", bg->transform(), {-30, 4}, {520, 100}, "", {48, "ButtonSecondaryText", engine::TextAnchor::MiddleLeft, true});
        auto* check = ThemedImage(s, "imgCheckMark", bg->transform(), {290, 0}, {70, 70}, "Star");
        check->preserveAspect = true;
        entry->imgCheckMark = check->gameObject();
        return bg->gameObject();
    });
}

engine::GameObject* BuildLanguageScreen(engine::Scene& scene, engine::Transform* parent) {
    // Registered before the screen is built, so the name the screen gets below already stands for
    // a template.
    RegisterLanguageEntry(scene);
    // As wide and high as the settings panel it opens over, so no edge of that one shows.
    Widgets::Popup p = BuildModal(scene, UIController::kSelectLangauge, parent, {920, 1500}, "txtSelectLanguage", "Select Language");
    auto* list = Node(scene, "LanguageList", p.panel, {0, -60}, {760, 1240});
    // The template puts its entries at {0, 0} and leaves the placing to this stack. At 110 high
    // and 18 apart, nine entries take 9 * 110 + 8 * 18 = 1134 of the list's 1240 units.
    list->AddComponent<VerticalStack>()->spacing = 18;
    auto* screen = p.root->AddComponent<Localization::LangaugeSelection>();
    // Must be the same text as in RegisterLanguageEntry; the two are tied by name only, and the
    // compiler does not notice a difference.
    screen->languageButtonTemplate = "LanguageButton";
    screen->languageListContent = list->transform();
    engine::GameObject* self = p.root;
    screen->close = [self] { UIExtentions::Deactivate(self); };
    OnClick(IconButton(scene, "btnLanguageClose", p.panel, {380, 670}, 110, "Close"), screen, &Localization::LangaugeSelection::OnCloseButtonPressed);
    return p.root;
}

void RegisterThemeEntry(engine::Scene& scene) {
    if (scene.HasTemplate("ThemeButton")) return;
    scene.RegisterTemplate("ThemeButton", [](engine::Scene& s, engine::Transform* parent) {
        // A neutral picture under the entry theme's own background colour ("GPBG"): the current
        // theme's panel would tint it, and a light theme's entry turned dark on a dark theme.
        engine::Image* bg = ThemedImage(s, "ThemeButton", parent, {0, 0}, {760, 260}, "WhiteSprite", {}, true);
        bg->raycastTarget = true;
        // The single button that reacts for the whole entry; its listener is connected at the end,
        // once the entry's references are filled in.
        auto* press = bg->gameObject()->AddComponent<engine::Button>();
        auto* entry = bg->gameObject()->AddComponent<ThemeButton>();
        entry->imgBg = bg;
        entry->imgBlockSample = ThemedImage(s, "imgBlockSample", bg->transform(), {-250, 0}, {210, 210}, "");
        entry->imgBlockSample->preserveAspect = true;
        entry->txtThemeName = ThemedText(s, "txtThemeName", bg->transform(), {60, 50}, {380, 90}, "", {56, "", engine::TextAnchor::MiddleLeft, true});
        // Builds one state marker of the entry. The three pills share one place and size, so they
        // cover each other and the entry has to show just one at a time.
        auto pill = [&](const char* name, const char* tag, const char* label) {
            engine::Image* img = ThemedImage(s, name, bg->transform(), {150, -50}, {300, 100}, "WhiteSprite", {}, true);
            // This Button gets no listener. Its picture takes no touches either, so a tap on a
            // pill goes to `press` on the entry's background.
            auto* b = img->gameObject()->AddComponent<engine::Button>();
            img->raycastTarget = false;  // the whole entry takes the press
            ThemedText(s, "Label", img->transform(), {0, 2}, {300, 100}, label, {44, "ButtonText", engine::TextAnchor::MiddleCenter, true}, tag);
            return b;
        };
        entry->btnSelect = pill("btnSelect", "txtSelect", "Select");
        entry->btnActive = pill("btnActive", "txtActive", "Active");
        // Tag and label are empty because the coin icon and the price, added below as children of
        // the pill, take the label's place. As children they also hide along with the pill.
        entry->btnUnlock = pill("btnUnlock", "", "");
        auto* price = entry->btnUnlock->transform();
        auto* gem = ThemedImage(s, "gemsIcon", price, {-90, 0}, {64, 64}, "Coin");
        gem->preserveAspect = true;
        entry->gemsIcon = gem->transform();
        entry->txtUnlockPrice = ThemedText(s, "txtUnlockPrice", price, {30, 2}, {180, 90}, "", {44, "ButtonText", engine::TextAnchor::MiddleCenter, true});
        ThemeButton* owner = entry;
        press->onClick.Add(entry, [owner] { owner->OnThemeButtonPressed(); });
        return bg->gameObject();
    });
}

engine::GameObject* BuildThemeScreen(engine::Scene& scene, engine::Transform* parent) {
    RegisterThemeEntry(scene);
    Widgets::Popup p = BuildModal(scene, UIController::kSelectTheme, parent, {920, 1360}, "txtSelectTheme", "Select Theme");
    auto* list = Node(scene, "ThemeList", p.panel, {0, -60}, {780, 1100});
    // Entries are 260 high, so three with their gaps take 3 * 260 + 2 * 30 = 840 of the list's
    // 1100 units.
    list->AddComponent<VerticalStack>()->spacing = 30;
    auto* screen = p.root->AddComponent<SelectTheme>();
    screen->themeButtonTemplate = "ThemeButton";
    screen->themeListContent = list->transform();
    engine::GameObject* self = p.root;
    // Closing also takes away the currency balance button. The controller is looked up when the
    // callback runs, so this builder needs no `ui` parameter, and without a controller the popup
    // still closes.
    screen->close = [self] {
        UIExtentions::Deactivate(self);
        if (UIController* ui = UIController::InstanceIfExists()) ui->DisableCurrencyBalanceButton();
    };
    OnClick(IconButton(scene, "btnThemeClose", p.panel, {380, 600}, 110, "Close"), screen, &SelectTheme::OnCloseButtonPressed);
    return p.root;
}

// --- Dialogs and tips -----------------------------------------------------------------------

engine::GameObject* BuildMessageScreen(engine::Scene& scene, engine::Transform* parent) {
    Widgets::Popup p = BuildModal(scene, UIController::kCommonMessageScreen, parent, {860, 760}, "", "");
    auto* dialog = p.root->AddComponent<CommonMessageScreen>();
    dialog->txtTitle = Caption(scene, "txtTitle", p.panel, {0, 270}, {700, 100}, "", 64, "", "PopUpTitle");
    dialog->txtDescription = ThemedText(scene, "txtDescription", p.panel, {0, 80}, {720, 240}, "", {46, "PopUpText"});
    dialog->txtDescription->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // Reaches a button's text as its first child. This rests on the order in which LabelButton
    // creates its children: another child put first there would make this return the wrong
    // component or none.
    auto label = [](engine::Button* b) { return b->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>(); };
    // Confirm covers x from -210 to 210, while the pair below covers -360 to -20 and 20 to 360 on
    // the same row. They overlap, so a message shows either the single button or the pair.
    dialog->btnConfirm = LabelButton(scene, "btnConfirm", p.panel, {0, -230}, {420, 140}, "ButtonPrimary", "OK", "");
    dialog->btnPositive = LabelButton(scene, "btnPositive", p.panel, {-190, -230}, {340, 140}, "ButtonPrimary", "No", "");
    dialog->btnNegative = LabelButton(scene, "btnNegative", p.panel, {190, -230}, {340, 140}, "ButtonSecondary", "Yes", "");
    dialog->btnConfirmText = label(dialog->btnConfirm);
    dialog->btnPositiveText = label(dialog->btnPositive);
    dialog->btnNegativeText = label(dialog->btnNegative);
    OnClick(dialog->btnConfirm, dialog, &CommonMessageScreen::OnConfirmButtonPressed);
    OnClick(dialog->btnPositive, dialog, &CommonMessageScreen::OnPositiveButtonPressed);
    OnClick(dialog->btnNegative, dialog, &CommonMessageScreen::OnNegativeButtonPressed);
    OnClick(IconButton(scene, "btnMessageClose", p.panel, {360, 310}, 100, "Close"), dialog, &CommonMessageScreen::OnCloseButtonPressed);
    return p.root;
}

engine::GameObject* BuildTipView(engine::Scene& scene, engine::Transform* parent) {
    // Made without BuildModal, so the tip has no title, close button or overlay, just a root with
    // one bubble in it.
    auto* root = scene.CreateUIObject("TipView", parent);
    root->rectTransform()->StretchToParent();
    ScreenAnimation::AddTo(root, nullptr);
    auto* bubble = ThemedImage(scene, "TipContent", root->transform(), {0, 0}, {900, 130}, "TipBubble", {}, true);
    auto* tip = root->AddComponent<TipView>();
    tip->tipContent = bubble->rectTransform();
    tip->txtTip = ThemedText(scene, "txtTip", bubble->transform(), {0, 0}, {860, 120}, "", {40, "PopUpText"});
    // Lets a long tip break into lines within the 860-wide text box instead of running out of the
    // bubble.
    tip->txtTip->set_horizontalOverflow(engine::HorizontalWrapMode::Wrap);
    root->SetActive(false);
    return root;
}

}  // namespace

// --- Level map ------------------------------------------------------------------------------

LevelSelectionScreen* BuildLevelSelectionScreen(engine::Scene& scene, engine::Transform* parent,
                                                int levelCount) {
    FullScreen s = BuildFullScreen(scene, UIController::kLevelSelectionScreen, parent);
    auto* map = s.root->AddComponent<LevelSelectionScreen>();
    // Drags anywhere on the map turn its pages.
    s.root->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->raycastTarget = true;
    // Rounds up to whole pages: 25 levels give (25 + 24) / 25 = 1 and 26 give 50 / 25 = 2. A count
    // of zero or less is treated as one level, so the map is never without a page.
    const int pages = std::clamp((std::max(levelCount, 1) + kLevelsPerPage - 1) / kLevelsPerPage, 1, kMaxPages);
    map->totalPages = pages;
    map->totalButtons = kLevelsPerPage;
    // Climbs from `parent` to the top of the tree and does not stop at a match, so the outermost
    // CanvasScaler is the one kept. If there is none, the field stays as it was.
    for (engine::Transform* t = parent; t; t = t->parent())
        if (auto* scaler = t->gameObject()->GetComponent<engine::CanvasScaler>()) map->m_canvasScaler = scaler;

    auto* header = Node(scene, "Header", s.safe, {0, 0}, {1040, 130});
    // The header's centre lies 150 + 80 = 230 below the top. At 130 high it begins 165 down, 15
    // units under the menu bar's strip.
    AnchorTop(header, -kMenuTopBarHeight - 80);
    Caption(scene, "txtLevels", header->transform(), {0, 0}, {700, 120}, "Levels", 76, "Levels");
    auto* back = IconButton(scene, "btnLevelMapBack", header->transform(), {-440, 0}, 120, "Back");
    // `map` is only the listener's key here. The lambda captures nothing and looks up the
    // controller at the press, because this builder is not given one.
    back->onClick.Add(map, [] {
        if (!InputManagerPass()) return;
        if (UIController* ui = UIController::InstanceIfExists()) ui->OpenScreenFromTopPanel();
    });

    auto* viewport = Node(scene, "Viewport", s.safe, {0, -40}, {1080, 1000});
    // Cuts the pages off at the viewport's edges, so while they turn nothing shows beside the 1080
    // by 1000 window.
    viewport->AddComponent<engine::RectMask2D>();
    auto* container = Node(scene, "PageContainer", viewport->transform(), {0, 0}, {1080, 1000});
    map->m_pageContainer = container->transform();
    for (int page = 0; page < pages; ++page) {
        // The pages are all created at {0, 0}, on top of one another; nothing here spreads them
        // out, so their places are up to LevelSelectionScreen.
        auto* pageNode = Node(scene, "Page " + std::to_string(page + 1), container->transform(), {0, 0}, {1080, 1000});
        for (int k = 0; k < kLevelsPerPage; ++k) {
            // Levels count from 1 and run on across the pages: page 1 (the second) with k = 3
            // gives 1 * 25 + 3 + 1 = 29.
            const int level = page * kLevelsPerPage + k + 1;
            // Ends the last page early. With 30 levels the second page stops after k = 4, which is
            // level 30; with a count of 0 level 1 still gets its tile.
            if (level > std::max(levelCount, 1)) break;
            // Five tiles to a row, with row 0 at the top. For k = 7 this gives r = 1 and c = 2, so
            // the tile lands at {0, 196}. The 5 here and the 2s that centre the grid belong to
            // kLevelsPerPage = 25, and have to change with it.
            const int r = k / 5, c = k % 5;
            auto* tile = ThemedImage(scene, "Level " + std::to_string(level), pageNode->transform(),
                                     {(c - 2) * kLevelPitch, (2 - r) * kLevelPitch}, {kLevelTile, kLevelTile}, "LockedLevel");
            tile->raycastTarget = true;
            auto* button = tile->gameObject()->AddComponent<engine::Button>();
            auto* entry = tile->gameObject()->AddComponent<LevelSelectionBtn>();
            entry->thisImage = tile;
            entry->button = button;
            entry->levelText = ThemedText(scene, "txtLevel", tile->transform(), {0, 6}, {kLevelTile, 110},
                                          std::to_string(level), {64, "LevelText", engine::TextAnchor::MiddleCenter, true});
            auto* lock = ThemedImage(scene, "Lock", tile->transform(), {50, -50}, {64, 64}, "Lock");
            lock->preserveAspect = true;
            entry->lockSprite = lock->gameObject();
            entry->levelNumber = level;
            OnClick(button, entry, &LevelSelectionBtn::OnLevelBtnPressed);
            // Appended in level order without gaps, so level n is found at index n - 1.
            map->m_levelBtnList.push_back(entry);
        }
    }

    auto* footer = Node(scene, "Footer", s.safe, {0, 0}, {1040, 160});
    AnchorBottom(footer, 260);
    // With more pages than kMaxPageDots there are fewer dots than pages, so a dot's index cannot
    // simply be taken as a page number.
    const int dots = std::min(pages, LevelSelectionScreen::kMaxPageDots);
    for (int d = 0; d < dots; ++d) {
        // Spreads the dots evenly about the middle: four of them land at -96, -32, 32 and 96. The
        // division must be in floats, since 3 / 2 as whole numbers would shift an even count
        // sideways by half a step.
        auto* dot = ThemedImage(scene, "PageDot " + std::to_string(d + 1), footer->transform(),
                                {(d - (dots - 1) / 2.0f) * 64, 0}, {44, 44}, "RemainingPages");
        dot->preserveAspect = true;
        map->m_pageIndicators.push_back(dot);
    }
    map->m_btnLeftScroll = IconButton(scene, "btnLeftScroll", footer->transform(), {-400, 0}, 130, "ArrowLeft");
    map->m_btnRightScroll = IconButton(scene, "btnRightScroll", footer->transform(), {400, 0}, 130, "ArrowRight");
    OnClick(map->m_btnLeftScroll, map, &LevelSelectionScreen::OnLeftScrollButtonPressed);
    OnClick(map->m_btnRightScroll, map, &LevelSelectionScreen::OnRightScrollButtonPressed);
    return map;
}

// --- Play bar -------------------------------------------------------------------------------

engine::GameObject* BuildPlayTopBar(engine::Scene& scene, engine::Transform* parent) {
    auto* bar = Node(scene, "TopPanelWithModeContext", parent, {0, 0}, {1080, 120});
    auto* top = bar->AddComponent<TopPanelWithModeContext>();
    auto* b = bar->transform();
    OnClick(IconButton(scene, "btnBack", b, {-460, 0}, 110, "Back"), top, &TopPanelWithModeContext::OnBackButtonPressed);
    // This caption and the level caption below share one spot and both start empty, so they are
    // readable only while at most one of them shows text.
    top->otherModesText = Caption(scene, "txtOtherModes", b, {0, 0}, {640, 100}, "", 52, "", "TextSecondary");
    top->levelText = Caption(scene, "txtLevelCaption", b, {0, 0}, {640, 100}, "", 56, "", "Text");
    OnClick(IconButton(scene, "btnRetry", b, {330, 0}, 110, "Restart"), top, &TopPanelWithModeContext::OnRetryPressed);
    OnClick(IconButton(scene, "btnPlaySettings", b, {460, 0}, 110, "Settings"), top, &TopPanelWithModeContext::OnSettingsPressed);

    // The settings popup: the quick switches and the way to the full settings screen.
    auto* popup = ThemedImage(scene, "SettingsPopUp", b, {420, -240}, {190, 330}, "Panel", {}, true);
    // The panel takes the touches that fall between its buttons, so they do not reach what lies
    // underneath.
    popup->raycastTarget = true;
    auto* pp = popup->transform();
    auto* music = IconButton(scene, "btnPopupMusic", pp, {0, 75}, 120, "MusicON");
    music->gameObject()->AddComponent<MusicButton>()->thisImage = music->GetComponent<engine::Image>();
    auto* more = IconButton(scene, "btnPopupSettings", pp, {0, -75}, 120, "Settings");
    more->onClick.Add(top, [top] {
        if (!InputManagerPass()) return;
        // Hidden before the settings screen opens, so the small popup is not still standing open
        // when the player comes back from there. This happens even when there is no controller to
        // open the screen.
        top->HideSettingsPopUp();
        if (UIController* ui = UIController::InstanceIfExists()) ui->OpenSettingsScreen();
    });
    top->settingsPopUp = popup->gameObject();
    popup->gameObject()->SetActive(false);
    return bar;
}

engine::GameObject* BuildMovesCounter(engine::Scene& scene, engine::Transform* parent,
                                      UIController& ui) {
    auto* panel = Node(scene, "MovesPanel", parent, {380, 0}, {300, 170});
    // The controller receives the two texts but not the panel around them. The panel goes back to
    // the caller, hidden, and the texts cannot be seen until it is made active.
    ui.movesText = Caption(scene, "txtMoves", panel->transform(), {0, 45}, {300, 60}, "Moves", 40,
                           "txtMoves", "TextSecondary");
    ui.movesCountTxt = Caption(scene, "movesCountTxt", panel->transform(), {0, -25}, {300, 100}, "0",
                               84, "", "ScoreText");
    panel->SetActive(false);
    return panel;
}

// --- Everything -----------------------------------------------------------------------------

UIController* BuildAppScreens(engine::Scene& scene, GameSceneRefs& refs) {
    // `refs` has to arrive with the canvas and the play screen set, since both are dereferenced
    // here without a test; the score panel, target panel and play bar are only passed on to the
    // controller. In return this function fills in refs.endOfGameScreens.
    engine::Transform* canvas = refs.canvas->transform();
    // The controller gets an object of its own outside the canvas, so hiding a layer or screen
    // does not touch it. It comes first because the builders below keep pointers to it and fill in
    // its fields.
    auto* host = scene.CreateGameObject("UIController");
    auto* ui = host->AddComponent<UIController>();
    ui->UICanvas = refs.canvas;
    ui->gameScreen = refs.gamePlayScreen;
    ui->scorePanel = refs.scorePanel;
    ui->goalPanel = refs.targetPanel;
    ui->topPanelWithModeContext = refs.playTopBar;

    // Three layers: the screens, the menu bar over them, the popups over everything. Showing a
    // screen draws it on top of its own layer only.
    auto layer = [&](const char* name) {
        auto* go = scene.CreateUIObject(name, canvas);
        go->rectTransform()->StretchToParent();
        return go->transform();
    };
    // The order of these three calls is the drawing order, as siblings made later draw on top.
    // Swapping them would put the menu bar over the popups or under the screens.
    engine::Transform* screens = layer("Screens");
    engine::Transform* bars = layer("Bars");
    engine::Transform* popups = layer("Popups");

    // The popups that end or interrupt a game, and the lives panel the menus open too.
    refs.endOfGameScreens = BuildEndOfGameScreens(scene, popups);
    const EndOfGameScreenRefs& ends = refs.endOfGameScreens;
    // `links` is optional. When present it gets the same set of end-of-game screens that the
    // controller's fields are filled from below.
    if (refs.links) refs.links->screens = ends;
    // The references hold components while the controller wants their objects. None of the six is
    // tested for null, so BuildEndOfGameScreens must have created them all.
    ui->pauseGameScreen = ends.pauseGame->gameObject();
    ui->gameOverScreen = ends.gameOver->gameObject();
    ui->rescueGameScreen = ends.rescueGame->gameObject();
    ui->gameWinScreen = ends.gameWin->gameObject();
    ui->gameRetryAndQuitScreen = ends.gameRetryAndQuit->gameObject();
    ui->healthPanel = ends.healthPanel->gameObject();
    // The play screen already exists by now; moving it here puts it in one layer with the home
    // screen and the level map, under the bar and the popups. Passing `false` keeps its layout
    // relative to the new parent instead of its old place in the world.
    refs.gamePlayScreen->transform()->SetParent(screens, false);
    OptionPanel* options = nullptr;
    ui->homeScreen = BuildHome(scene, screens, options)->gameObject();
    // The map gets a tile for each entry of the level list, up to its page limit, so adding a
    // level to the settings needs no change here.
    const int levelCount = static_cast<int>(SharedSettings::GetGamePlaySettings().levelToLoadInfo.size());
    ui->levelSelectionScreen = BuildLevelSelectionScreen(scene, screens, levelCount)->gameObject();
    // The only thing built into the Bars layer, which is how it stays above each screen and below
    // each popup.
    ui->topPanelWithHearts = BuildMenuTopBar(scene, bars, *ui);
    ui->selectModeScreen = BuildSelectMode(scene, popups);
    ui->settingScreen = BuildSettings(scene, popups, *ui);
    ui->lanagueSelectionScreen = BuildLanguageScreen(scene, popups);
    ui->selectThemeScreen = BuildThemeScreen(scene, popups);
    ui->commonMessageScreen = BuildMessageScreen(scene, popups);
    ui->tipView = BuildTipView(scene, popups);
    BuildEconomyScreens(scene, popups, *ui);
    BuildServiceScreens(scene, popups, *ui);
    BuildGoalScreen(scene, popups, *ui);
    BuildGuideScreen(scene, popups, *ui);
    BuildMovesGuideScreen(scene, popups, *ui);
    // The tutorial goes into the Screens layer, so the menu bar and the popups still draw over it.
    ui->gameScreen_Tutorial = BuildTutorialScreen(scene, screens);
    return ui;
}

}  // namespace Orvane::Scene
