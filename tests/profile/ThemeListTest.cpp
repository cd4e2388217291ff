// The theme list screen on the repository's catalogue: its entries, switching from an entry,
// locked themes, and the hand-placed theme panels.
#include "ThemeFixture.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "profile/SelectTheme.h"
#include "profile/ThemeButton.h"
#include "profile/UIThemePanel.h"

#include <string>
#include <vector>

using Orvane::SelectTheme;
using Orvane::ThemeButton;
using Orvane::ThemeManager;
using Orvane::UIThemePanel;

namespace {

// The Image goes on the same object as the Button, and the returned Button is what callers keep:
// `Shown` later reads the active flag of its object.
engine::Button* MakeButton(engine::Scene& s, const char* name, engine::Transform* parent) {
    engine::GameObject* go = s.CreateUIObject(name, parent);
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// Looks at the flag of the component's own object and dereferences `c` unchecked, so each part
// passed in must have been wired first.
bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }

// Each test starts with a running manager on the repository's catalogue and a list that the screen
// has already filled, so the tests only press entries and read the result.
class ThemeListTest : public profile_test::ThemeFixture {
protected:
    // The order matters: the template has to be registered and the manager running before the
    // screen awakes, because the screen looks the template up by name and fills the list from the
    // themes.
    void SetUp() override {
        ThemeFixture::SetUp();
        // Builds one entry under the given parent. ThemeButton sits on the returned root, so
        // `EntryAt` can fetch it straight from a child of the list. The name "ThemeEntry" does not
        // last: the tests expect each root to carry its theme's name, which is also how
        // `EntryNamed` finds it.
        scene->RegisterTemplate("ThemeEntry", [](engine::Scene& s, engine::Transform* parent) {
            engine::GameObject* root = s.CreateUIObject("ThemeEntry", parent);
            auto* b = root->AddComponent<ThemeButton>();
            engine::Transform* t = root->transform();
            b->imgBg = root->AddComponent<engine::Image>();
            b->txtThemeName = s.CreateUIObject("Name", t)->AddComponent<engine::Text>();
            b->imgBlockSample = s.CreateUIObject("Sample", t)->AddComponent<engine::Image>();
            b->btnSelect = MakeButton(s, "Select", t);
            b->btnUnlock = MakeButton(s, "Unlock", t);
            b->btnActive = MakeButton(s, "Active", t);
            b->imgBorder = s.CreateUIObject("Border", t)->AddComponent<engine::Image>();
            b->txtUnlockPrice = s.CreateUIObject("Price", t)->AddComponent<engine::Text>();
            b->gemsIcon = s.CreateUIObject("Gems", t)->transform();
            return root;
        });
        manager = StartContentThemes();
        // Holds back the screen's awakening until SetUp returns. Without it SelectTheme would
        // awake inside AddComponent, before its template name and content parent are assigned.
        engine::Scene::BuildScope build(*scene);
        engine::GameObject* screen = scene->CreateUIObject("SelectThemeScreen");
        list = scene->CreateUIObject("Content", screen->transform())->transform();
        auto* select = screen->AddComponent<SelectTheme>();
        select->themeButtonTemplate = "ThemeEntry";
        select->themeListContent = list;
    }
    ThemeButton* EntryAt(int i) const { return list->GetChild(i)->GetComponent<ThemeButton>(); }
    // Gives null when no entry has that name. The tests dereference the result directly, so a
    // renamed theme in the catalogue shows up as a crash, not as a failed expectation.
    ThemeButton* EntryNamed(const std::string& name) const {
        for (engine::Transform* t : list->children())
            if (t->gameObject()->name == name) return t->GetComponent<ThemeButton>();
        return nullptr;
    }
    // "active", "select" or "unlock": the one button an entry offers.
    static std::string Offer(const ThemeButton* b) {
        // The words are joined without a separator, so an entry that shows two buttons gives
        // "activeselect" and one that shows none gives an empty string; neither equals a single
        // expected word.
        std::string out;
        if (Shown(b->btnActive.get())) out += "active";
        if (Shown(b->btnSelect.get())) out += "select";
        if (Shown(b->btnUnlock.get())) out += "unlock";
        return out;
    }
    ThemeManager* manager = nullptr;
    engine::Transform* list = nullptr;
};

TEST_F(ThemeListTest, ListsEveryThemeInItsOwnColoursWithItsState) {
    // Asserted, not just expected, because the loop below indexes three children.
    ASSERT_EQ(list->childCount(), 3);
    struct Row {
        const char* name;
        const char* offer;
        bool border;
        float sampleAlpha;
        const char* price;
    };
    // In catalogue order, since `EntryAt` goes by position. Dark is the theme in use, so it alone
    // has a border; Ocean is locked, so its sample is faded to 0.1 and its price is 500.
    const Row rows[] = {
        {"Light", "select", false, 1.0f, "0"},
        {"Dark", "active", true, 1.0f, "0"},
        {"Ocean", "unlock", false, 0.1f, "500"},
    };
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.name);
        ThemeButton* b = EntryAt(i);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->gameObject()->name, r.name);
        EXPECT_EQ(b->txtThemeName->text(), r.name);
        EXPECT_EQ(Offer(b), r.offer);
        EXPECT_EQ(Shown(b->imgBorder.get()), r.border);
        EXPECT_FLOAT_EQ(b->imgBlockSample->color.a, r.sampleAlpha);
        EXPECT_EQ(b->txtUnlockPrice->text(), r.price);
        EXPECT_EQ(b->imgBlockSample->sprite->path, "themes/" + std::string(r.name) + "/Demo.svg");
        // The entry's own theme colours, not the current theme's.
        EXPECT_EQ(b->imgBg->color, b->currentSelectedTheme.uiTheme->FindColor("GPBG")->tagColor);
    }
    // The loop compares each background with its own record, which would also hold if all records
    // had one colour. This shows that two entries really differ.
    EXPECT_NE(EntryAt(0)->imgBg->color, EntryAt(1)->imgBg->color);
    // Themes that are free from the start are stored as unlocked without any press, while a locked
    // one gets no key at all, not a 0.
    EXPECT_EQ(store.GetInt("ThemeUnlockStatus_Light"), 1);
    EXPECT_EQ(store.GetInt("ThemeUnlockStatus_Dark"), 1);
    EXPECT_FALSE(store.HasKey("ThemeUnlockStatus_Ocean"));
}

TEST_F(ThemeListTest, PressingAnUnlockedEntrySwitchesAndMovesTheActiveMarker) {
    // One press has to reach the manager, the store, the pressed entry and the entry that was
    // active before.
    EntryNamed("Light")->OnThemeButtonPressed();
    EXPECT_EQ(manager->GetCurrentThemeName(), "Light");
    EXPECT_EQ(store.GetString("currentThemeName"), "Light");
    EXPECT_EQ(Offer(EntryNamed("Light")), "active");
    EXPECT_TRUE(Shown(EntryNamed("Light")->imgBorder.get()));
    EXPECT_EQ(Offer(EntryNamed("Dark")), "select");
    EXPECT_FALSE(Shown(EntryNamed("Dark")->imgBorder.get()));
    EXPECT_EQ(Offer(EntryNamed("Ocean")), "unlock") << "locked entries ignore theme changes";

    // Showing the screen again re-runs the unlocked entries' refresh; the active one keeps
    // offering "active", not "select" as well.
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_EQ(Offer(EntryNamed("Light")), "active");
    EXPECT_EQ(Offer(EntryNamed("Dark")), "select");
}

// Coins arrive with the economy; until then a locked theme stays locked and costs nothing.
TEST_F(ThemeListTest, LockedEntryCannotBeBoughtYet) {
    ThemeButton* ocean = EntryNamed("Ocean");
    EXPECT_FALSE(ocean->UnlockTheme());
    ocean->OnThemeButtonPressed();
    // Lets time pass, so an unlock or switch that took effect with a delay would still be caught
    // by the checks below.
    Seconds(1.5);
    EXPECT_EQ(manager->GetCurrentThemeName(), "Dark");
    EXPECT_FALSE(store.HasKey("ThemeUnlockStatus_Ocean"));
    EXPECT_FALSE(ocean->isUnlockedTheme);
    EXPECT_EQ(Offer(ocean), "unlock");
}

TEST_F(ThemeListTest, AuthoredPanelFollowsItsCatalogueEntry) {
    // The build scope ends when the lambda returns, so a panel awakes with its key and parts in
    // place and can be checked right after the call.
    auto makePanel = [this](const char* key) {
        engine::Scene::BuildScope build(*scene);
        engine::GameObject* go = scene->CreateUIObject(key);
        auto* p = go->AddComponent<UIThemePanel>();
        p->themeKey = key;
        p->txtThemeName =
            scene->CreateUIObject("Name", go->transform())->AddComponent<engine::Text>();
        p->imgBlockSample =
            scene->CreateUIObject("Sample", go->transform())->AddComponent<engine::Image>();
        p->btnSelect = MakeButton(*scene, "Select", go->transform());
        p->btnUnlock = MakeButton(*scene, "Unlock", go->transform());
        p->btnActive = MakeButton(*scene, "Active", go->transform());
        return p;
    };
    UIThemePanel* light = makePanel("light");
    UIThemePanel* dark = makePanel("dark");
    // The panel is matched by its key "light", but the text it shows is the catalogue's name
    // "Light".
    EXPECT_EQ(light->txtThemeName->text(), "Light");
    EXPECT_EQ(light->imgBlockSample->sprite->path, "themes/Light/Demo.svg");
    EXPECT_FALSE(Shown(light->btnUnlock.get()));
    EXPECT_TRUE(dark->isActiveTheme);
    EXPECT_FALSE(light->isActiveTheme);

    // Only the light panel is pressed; the dark one has to give up its active state through the
    // change event.
    light->OnThemeButtonPressed();
    EXPECT_EQ(manager->GetCurrentThemeName(), "Light");
    EXPECT_TRUE(light->isActiveTheme);
    EXPECT_TRUE(Shown(light->btnActive.get()));
    EXPECT_FALSE(Shown(light->btnSelect.get()));
    EXPECT_FALSE(dark->isActiveTheme);
    EXPECT_TRUE(Shown(dark->btnSelect.get()));
    // The list entries heard the same change.
    EXPECT_EQ(Offer(EntryNamed("Light")), "active");
}

}  // namespace
