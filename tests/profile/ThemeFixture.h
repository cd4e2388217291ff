// A world for theme tests: the profile fixture plus hand-made themes and catalogues, and the theme
// events and sprite cache reset around every test.
#pragma once

#include "ProfileFixture.h"

#include "platform/Sprite.h"
#include "profile/ThemeManager.h"

#include <memory>
#include <string>
#include <vector>

namespace profile_test {

class ThemeFixture : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        ResetThemeStatics();
    }
    void TearDown() override {
        ProfileFixture::TearDown();
        ResetThemeStatics();
    }
    static void ResetThemeStatics() {
        Orvane::ThemeManager::OnThemeInitializedEvent.Clear();
        Orvane::ThemeManager::OnThemeChangedEvent.Clear();
        engine::Sprite::ClearCache();
    }
    void RestartApp() {
        Restart();
        ResetThemeStatics();
    }

    // A theme whose "GPBG" colour has red = `shade` and whose "b1" sprite is "<name>/b1".
    static Orvane::UIThemeHandle MakeTheme(const std::string& name, float shade) {
        auto theme = std::make_shared<Orvane::UITheme>();
        theme->colorTags.push_back({"GPBG", {shade, 0.5f, 0.5f, 1}});
        theme->colorTags.push_back({"PopUpText", {shade, 0.1f, 0.1f, 1}});
        theme->spriteTags.push_back({"b1", SpriteAt(name + "/b1"), {}, {}});
        theme->spriteTags.push_back({"Pause", SpriteAt(name + "/Pause"), {}, {}});
        return theme;
    }
    static engine::SpriteHandle SpriteAt(const std::string& path) {
        engine::Sprite s;
        s.path = path;
        return engine::Sprite::Create(s);
    }
    static Orvane::ThemeConfig Config(const std::string& name, int defaultStatus,
                                      bool enabled = true, bool withRecord = true) {
        Orvane::ThemeConfig c;
        c.themeName = name;
        c.isEnabled = enabled;
        c.defaultStatus = defaultStatus;
        c.themeKey = name;
        c.unlockCost = 200;
        c.demoSprite = name + "/Demo";
        if (withRecord) c.uiTheme = MakeTheme(name, static_cast<float>(name.size()) / 10.0f);
        return c;
    }

    // Starts a manager on the given catalogue (assigned before it awakes, as the scene does).
    Orvane::ThemeManager* StartThemes(Orvane::UIThemeSettings settings) {
        engine::Scene::BuildScope build(*scene);
        auto* m = scene->CreateGameObject("Themes")->AddComponent<Orvane::ThemeManager>();
        m->uiThemeSettings = std::move(settings);
        return m;
    }
    // Starts a manager that loads the catalogue from the repository's content.
    Orvane::ThemeManager* StartContentThemes() {
        return scene->CreateGameObject("Themes")->AddComponent<Orvane::ThemeManager>();
    }
    static std::string SpritePath(const engine::SpriteHandle& s) { return s ? s->path : "<none>"; }
};

}  // namespace profile_test
