// Every localised text of every screen fits its box in every language: each text
// component with a language tag is measured, in the language file's wording, with the window's
// own fonts at its font size, against the width of its rectangle (and a text that wraps, against its height). A translation longer than its
// button (a German mode name running out of its button into the next one) fails here, naming
// the language, the object and the text.
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextRasterizer.h"
#include "profile/LanguageFile.h"
#include "profile/LocalizedText.h"
#include "scene/GameScene.h"

#include "WindowShotFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

using namespace Orvane;

// The object's path from the canvas, for messages ("SettingsScreen/Panel/txtNotification").
std::string PathOf(const engine::GameObject* go) {
    std::string path = go->name;
    for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name + "/" + path;
    return path;
}

constexpr float kButtonPadding = 40;  // canvas units, both ends together

class TextFit : public scenewindow_test::WindowShotFixture<const char*> {};

TEST_P(TextFit, EveryTextFitsItsBox) {
    const std::string language = GetParam();
    const Localization::LanguageFile file = Localization::LoadLanguageFile("lang/" + language + ".xml");
    ASSERT_TRUE(file.parsed) << language;
    const std::unordered_map<std::string, std::string> table = file.Table();

    OpenWindow(std::string(ORVANE_SCREENSHOT_DIR) + "/textfit.png", 1);
    ASSERT_FALSE(HasFatalFailure());
    Scene::StoreFirstStartDone(store);
    Scene::BuildGameScene(*scene);
    Step(0.2);
    engine::sdl::TextRasterizer& fonts = app->renderer().rasterizer();

    int measured = 0;
    for (Localization::LocalizedText* tagged : scene->FindObjectsOfType<Localization::LocalizedText>(true)) {
        engine::Text* text = tagged->GetComponent<engine::Text>();
        if (!text || tagged->txtTag.empty() || text->resizeTextForBestFit()) continue;
        const auto found = table.find(tagged->txtTag);
        if (found == table.end()) continue;  // the language check reports missing tags
        engine::RectTransform* rt = text->rectTransform();
        if (!rt) continue;
        engine::sdl::TextStyle style;
        style.pixelSize = text->fontSize();
        style.bold = text->fontStyle() == engine::FontStyle::Bold ||
                     text->fontStyle() == engine::FontStyle::BoldAndItalic;
        style.richText = text->richText();
        // A wrapping text breaks its lines at the box's width and must fit its height.
        const bool wraps = text->horizontalOverflow() == engine::HorizontalWrapMode::Wrap;
        if (wraps) style.wrapWidth = static_cast<int>(rt->rect().width);
        style.lineSpacing = text->lineSpacing();
        int width = 0, height = 0;
        fonts.Measure(found->second, style, width, height);
        ++measured;
        const std::string what = language + ": " + PathOf(tagged->gameObject()) + " (" + tagged->txtTag +
                                 ") \"" + found->second + "\"";
        // A button's label keeps clear of the button's rounded ends.
        engine::Transform* parent = tagged->transform()->parent();
        const engine::RectTransform* parentRect = parent ? parent->gameObject()->rectTransform() : nullptr;
        const bool onButton = parent && parent->gameObject()->GetComponent<engine::Button>() && parentRect &&
                              rt->rect().width <= parentRect->rect().width;  // not a caption under an icon
        const float room = rt->rect().width - (onButton ? kButtonPadding : -2);
        EXPECT_LE(width, room) << what << " is " << width << " wide in a box of " << rt->rect().width
                               << (onButton ? " (a button's label)" : "");
        if (wraps) {
            EXPECT_LE(height, rt->rect().height + 2)
                << what << " is " << height << " high in a box of " << rt->rect().height;
        }
    }
    EXPECT_GT(measured, 50) << "the screens' texts were not found";

    // Texts the screens write from code, each with the tags it takes its wording from. A text
    // that wraps must fit its lines at full size even where it may shrink (the power-up hints:
    // three lines shrunk to the strip were too small to read).
    const std::vector<std::pair<std::string, std::vector<std::string>>> kCodeTexts = {
        {"txtRescueTitle", {"txtGameOver_timeover", "txtGameOver_bombexplode", "txtGameOver_outofmove", "txtGameOver_gridfull"}},
        {"txtGameOverReason", {"txtGameOver_timeover", "txtGameOver_bombexplode", "txtGameOver_outofmove", "txtGameOver_gridfull"}},
        {"PowerUpContextText", {"RotatePowerUpIcon", "BombPowerUpIcon", "SinglePowerUpIcon", "BoxingGlove",
                                "BoxingGlove1", "BoxingGlove2", "BoxingGlove3"}},
    };
    for (const auto& [object, tags] : kCodeTexts) {
        engine::Text* text = nullptr;
        for (engine::Text* t : scene->FindObjectsOfType<engine::Text>(true))
            if (t->gameObject()->name == object) text = t;
        ASSERT_NE(text, nullptr) << object;
        const bool wraps = text->horizontalOverflow() == engine::HorizontalWrapMode::Wrap;
        if (text->resizeTextForBestFit() && !wraps) continue;
        const engine::Rect box = text->rectTransform()->rect();
        for (const std::string& tag : tags) {
            const auto found = table.find(tag);
            ASSERT_NE(found, table.end()) << language << ": " << tag;
            engine::sdl::TextStyle style;
            style.pixelSize = text->fontSize();
            style.bold = text->fontStyle() == engine::FontStyle::Bold;
            if (wraps) style.wrapWidth = static_cast<int>(box.width);
            int width = 0, height = 0;
            fonts.Measure(found->second, style, width, height);
            const std::string what = language + ": " + object + " showing " + tag + " \"" + found->second + "\"";
            EXPECT_LE(width, box.width + 2) << what << " is " << width << " wide in a box of " << box.width;
            if (wraps) {
                EXPECT_LE(height, box.height + 2) << what << " is " << height << " high in a box of " << box.height;
            }
        }
    }
}

// Every button of a popup lies inside the popup's panel, clear of its edge: a button laid past
// the panel's bottom (the review screen's "Later") shows cut by the border.
class PanelLayout : public scenewindow_test::WindowShotFixture<int> {};

TEST_P(PanelLayout, EveryPopupButtonLiesInsideItsPanel) {
    OpenWindow(std::string(ORVANE_SCREENSHOT_DIR) + "/panels.png", 1);
    ASSERT_FALSE(HasFatalFailure());
    Scene::StoreFirstStartDone(store);
    Scene::BuildGameScene(*scene);
    Step(0.2);
    // Canvas units; the round close buttons sit snug in a corner.
    constexpr float kMargin = 24, kCloseMargin = 8;
    int checked = 0;
    for (engine::Button* button : scene->FindObjectsOfType<engine::Button>(true)) {
        // The nearest "Panel" above the button, if it sits in one.
        const engine::GameObject* panel = nullptr;
        for (engine::Transform* t = button->transform()->parent(); t && !panel; t = t->parent())
            if (t->gameObject()->name == "Panel") panel = t->gameObject();
        if (!panel || !panel->rectTransform() || !button->rectTransform()) continue;
        const engine::Rect outer = panel->rectTransform()->worldRect();
        const engine::Rect inner = button->rectTransform()->worldRect();
        // World units per canvas unit, from the panel's own size.
        const float k = outer.width / panel->rectTransform()->rect().width;
        const std::string& name = button->gameObject()->name;
        const bool close = name.size() > 5 && name.compare(name.size() - 5, 5, "Close") == 0;
        const float m = (close ? kCloseMargin : kMargin) * k;
        ++checked;
        EXPECT_TRUE(inner.x >= outer.x + m && inner.y >= outer.y + m &&
                    inner.x + inner.width <= outer.x + outer.width - m &&
                    inner.y + inner.height <= outer.y + outer.height - m)
            << PathOf(button->gameObject()) << " reaches past its panel's edge";
    }
    EXPECT_GT(checked, 20);
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayout, ::testing::Values(540));

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFit,
                         ::testing::Values("English", "French", "German", "Spanish", "Portuguese",
                                           "Russian", "Arabic", "Japanese", "ChineseSimplified"));

}  // namespace
