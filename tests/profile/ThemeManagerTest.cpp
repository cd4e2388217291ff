// The theme manager: the first-start choice, restoring and its fallbacks, switching, the tag
// components and the lookups.
#include "ThemeFixture.h"

#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "profile/ImageColorTag.h"
#include "profile/ImageSpriteTag.h"
#include "profile/SpriteRendererColorTag.h"
#include "profile/SpriteRendererSpriteTag.h"
#include "profile/TextColorTag.h"
#include "profile/TextMeshColorTag.h"

#include <string>
#include <vector>

using Orvane::ThemeConfig;
using Orvane::ThemeManager;
using Orvane::UIThemeSettings;

namespace {

// Store key of the chosen theme, held as the theme's name in a string.
constexpr const char* kKey = "currentThemeName";

// Records both theme events in one list, so a test can check their order and number as well as the
// names they carry.
class ThemeManagerTest : public profile_test::ThemeFixture {
protected:
    void SetUp() override {
        ThemeFixture::SetUp();
        // Added after the base SetUp, which clears both events. `RestartApp` clears them too, so
        // nothing is recorded after a restart unless a test adds its listeners again.
        ThemeManager::OnThemeInitializedEvent.Add(
            this, [this](const std::string& n) { events.push_back("init:" + n); });
        ThemeManager::OnThemeChangedEvent.Add(
            this, [this](const std::string& n) { events.push_back("changed:" + n); });
    }
    // In order: a disabled default theme and a default theme without a record (neither counts),
    // A, a locked theme, B and C.
    static UIThemeSettings Catalogue(int defaultTheme = 1) {
        // `defaultTheme` counts only the entries that are enabled, free and have a record. Here
        // those are A, B and C at positions 0, 1 and 2, so 1 means B, although B is the fifth
        // entry in the list.
        UIThemeSettings s;
        s.defaultTheme = defaultTheme;
        s.allThemeConfigs = {Config("Off", 1, false), Config("NoRecord", 1, true, false),
                             Config("A", 1),          Config("Locked", 0),
                             Config("B", 1),          Config("C", 1)};
        return s;
    }
    // Returns a reference into `s`, so the settings must outlive it. Tests that switch themes keep
    // their own copy and pass it here, because the manager drops its catalogue once it has
    // started.
    static const ThemeConfig& Entry(const UIThemeSettings& s, const std::string& name) {
        for (const auto& c : s.allThemeConfigs)
            if (c.themeName == name) return c;
        // A misspelt name ends the test here instead of handing a wrong entry to SetTheme.
        throw std::runtime_error("no entry " + name);
    }
    // Entries read "init:" or "changed:" plus the theme name, in the order they arrived.
    std::vector<std::string> events;
};

TEST_F(ThemeManagerTest, FirstStartTakesTheDefaultPositionAmongUsableFreeThemes) {
    ThemeManager* m = StartThemes(Catalogue(1));
    EXPECT_EQ(m->GetCurrentThemeName(), "B");
    // The default chosen on a first start is written at once, so a later start restores it like a
    // choice of the player.
    EXPECT_EQ(store.GetString(kKey), "B");
    EXPECT_EQ(SpritePath(m->GetBlockSpriteWithTag("b1")), "B/b1");
    EXPECT_TRUE(m->hasInitialised);
    EXPECT_TRUE(m->UIThemeEnabled);
    EXPECT_FALSE(m->uiThemeSettings.has_value()) << "the catalogue is released after start";
    // The first theme is announced by the initialisation event alone; it does not count as a
    // change.
    EXPECT_EQ(events, std::vector<std::string>{"init:B"});
}

// Whatever the store holds, the game starts on a usable theme and never loses the player's
// stored choice to a content problem.
TEST_F(ThemeManagerTest, RestoresTheStoredThemeOrFallsBackToTheDefault) {
    struct Case {
        const char* name;
        const char* stored;  // null: no key; "#int": an integer under the key
        int defaultTheme;
        // When false, the catalogue is replaced by a disabled entry and one without a record,
        // which leaves nothing to choose.
        bool anyUsable;
        const char* expectTheme;
        const char* expectSprite;
        const char* expectStored;  // null: no string stored afterwards
    };
    // With default 1 a stored "Gone" shows B, yet the store still says "Gone", so the choice would
    // work again if that theme came back. A default of 7 or -1 gives A, the first usable theme,
    // not the nearest valid position, and unlike a valid default it is not stored.
    const Case cases[] = {
        {"stored theme", "C", 1, true, "C", "C/b1", "C"},
        {"stored disabled-free theme A", "A", 1, true, "A", "A/b1", "A"},
        {"removed theme", "Gone", 1, true, "B", "B/b1", "Gone"},
        {"theme without record", "NoRecord", 1, true, "B", "B/b1", "NoRecord"},
        {"empty name", "", 1, true, "B", "B/b1", ""},
        {"integer under the key", "#int", 1, true, "B", "B/b1", nullptr},
        {"default out of range", nullptr, 7, true, "A", "A/b1", nullptr},
        {"negative default", nullptr, -1, true, "A", "A/b1", nullptr},
        {"no usable theme at all", nullptr, 0, false, "", "themes/Dark/b1.svg", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartApp();
        // Comes before the case writes its own value, so neither the name stored by the previous
        // case nor any other key can decide the result.
        store.DeleteAll();
        events.clear();
        // The marker "#int" is not stored itself; it puts the integer 3 where the manager expects
        // a string.
        if (c.stored && std::string(c.stored) == "#int")
            store.SetInt(kKey, 3);
        else if (c.stored)
            store.SetString(kKey, c.stored);
        UIThemeSettings s = Catalogue(c.defaultTheme);
        if (!c.anyUsable)
            s.allThemeConfigs = {Config("Off", 1, false), Config("X", 1, true, false)};

        ThemeManager* m = StartThemes(std::move(s));
        EXPECT_EQ(m->GetCurrentThemeName(), c.expectTheme);
        // With no usable theme the current name is empty, but block sprites still resolve, from
        // the fixed Dark record, which is not part of this catalogue.
        EXPECT_EQ(SpritePath(m->GetBlockSpriteWithTag("b1")), c.expectSprite);
        EXPECT_TRUE(m->hasInitialised);
        // Both this case and the cases without a key have a null `expectStored`, but here the key
        // does exist, so its integer is checked instead of its absence.
        const bool storedInt = c.stored && std::string(c.stored) == "#int";
        if (c.expectStored)
            EXPECT_EQ(store.GetString(kKey), c.expectStored);
        else if (storedInt)
            EXPECT_EQ(store.GetInt(kKey), 3) << "a broken value is left for the player to replace";
        else
            EXPECT_FALSE(store.HasKey(kKey));
    }
}

TEST_F(ThemeManagerTest, ThemesSwitchedOffKeepAuthoredLooksButCellsUseTheFixedRecord) {
    engine::GameObject* go = scene->CreateUIObject("Label");
    auto* image = go->AddComponent<engine::Image>();
    // A colour unlike the themes' "GPBG", so any repaint by the tag would show in the last check.
    image->color = {0.2f, 0.3f, 0.4f, 1};
    auto* tag = go->AddComponent<Orvane::ImageColorTag>();
    tag->colorTag = "GPBG";

    UIThemeSettings s = Catalogue();
    s.useUIThemes = false;
    // Passed as a copy, because `s` is needed again for the lookup of C below.
    ThemeManager* m = StartThemes(s);
    EXPECT_FALSE(m->UIThemeEnabled);
    EXPECT_FALSE(m->hasInitialised);
    EXPECT_TRUE(events.empty()) << "no initialisation event while themes are off";
    EXPECT_EQ(SpritePath(m->GetBlockSpriteWithTag("b1")), "themes/Dark/b1.svg");

    // Tries both ways a theme could reach the image, a switch and a direct Apply; with themes off
    // neither may change it.
    m->SetTheme(Entry(s, "C"));
    tag->Apply();
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.3f, 0.4f, 1}));
}

// One element of each tag kind, made before the manager so the initialisation event themes them.
class ThemeTagsTest : public ThemeManagerTest {
protected:
    // The tag names are assigned after the components are added, so the elements get their first
    // look from the initialisation event, when the test starts its manager.
    void SetUp() override {
        ThemeManagerTest::SetUp();
        engine::GameObject* ui = scene->CreateUIObject("Ui");
        image = ui->AddComponent<engine::Image>();
        // The colour tag and the sprite tag share one Image, and each must change only its own
        // property.
        ui->AddComponent<Orvane::ImageColorTag>()->colorTag = "GPBG";
        ui->AddComponent<Orvane::ImageSpriteTag>()->spriteTag = "b1";
        engine::GameObject* world = scene->CreateGameObject("World");
        renderer = world->AddComponent<engine::SpriteRenderer>();
        world->AddComponent<Orvane::SpriteRendererColorTag>()->colorTag = "GPBG";
        world->AddComponent<Orvane::SpriteRendererSpriteTag>()->spriteTag = "Pause";
        engine::GameObject* label = scene->CreateUIObject("Label");
        text = label->AddComponent<engine::Text>();
        label->AddComponent<Orvane::TextColorTag>()->colorTag = "PopUpText";
        engine::GameObject* worldLabel = scene->CreateUIObject("WorldLabel");
        worldText = worldLabel->AddComponent<engine::Text>();
        worldLabel->AddComponent<Orvane::TextMeshColorTag>()->colorTag = "PopUpText";
        engine::GameObject* odd = scene->CreateUIObject("Odd");
        untagged = odd->AddComponent<engine::Image>();
        untagged->color = {0.9f, 0.8f, 0.7f, 1};
        odd->AddComponent<Orvane::ImageColorTag>()->colorTag = "gpbg";  // tags are case-sensitive
    }
    // Every tagged element shows `theme`.
    void ExpectLook(const Orvane::UITheme& theme, const std::string& name) {
        SCOPED_TRACE(name);
        // `FindColor` is dereferenced unchecked, so `theme` must hold both colour tags, as the
        // fixture's themes do. `name` must be the theme's own name, since the sprite paths are
        // built from it: "C" expects "C/b1" and "C/Pause".
        EXPECT_EQ(image->color, theme.FindColor("GPBG")->tagColor);
        EXPECT_EQ(SpritePath(image->sprite), name + "/b1");
        EXPECT_EQ(renderer->color, theme.FindColor("GPBG")->tagColor);
        EXPECT_EQ(SpritePath(renderer->sprite), name + "/Pause");
        EXPECT_EQ(text->color, theme.FindColor("PopUpText")->tagColor);
        EXPECT_EQ(worldText->color, theme.FindColor("PopUpText")->tagColor);
        // Its tag matches no colour, so it keeps the colour it was given, whichever theme is on.
        EXPECT_EQ(untagged->color, (engine::Color{0.9f, 0.8f, 0.7f, 1}));
    }
    // Plain pointers into the scene. `ExpectLook` reads all five, so a test must not destroy these
    // objects.
    engine::Image* image = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    engine::Text* text = nullptr;
    engine::Text* worldText = nullptr;
    engine::Image* untagged = nullptr;
};

TEST_F(ThemeTagsTest, InitialisationAndEverySwitchRethemeAllTaggedElementsAtOnce) {
    const UIThemeSettings s = Catalogue(0);
    ThemeManager* m = StartThemes(s);
    ExpectLook(*Entry(s, "A").uiTheme, "A");

    m->SetTheme(Entry(s, "C"));  // no frame in between: the change event does the work
    ExpectLook(*Entry(s, "C").uiTheme, "C");
    EXPECT_EQ(store.GetString(kKey), "C");
    // One event for the start and one for the switch; a repeated or missing notification would
    // change the list.
    EXPECT_EQ(events, (std::vector<std::string>{"init:A", "changed:C"}));
}

TEST_F(ThemeTagsTest, DisabledElementsAreLeftAloneAndCatchUpWhenEnabled) {
    const UIThemeSettings s = Catalogue(0);
    ThemeManager* m = StartThemes(s);
    image->gameObject()->SetActive(false);
    m->SetTheme(Entry(s, "B"));
    // The switch has gone through, but the hidden image still shows the old theme.
    EXPECT_EQ(SpritePath(image->sprite), "A/b1");
    image->gameObject()->SetActive(true);
    // Nothing but the SetActive call above brings the image up to date, and both its colour and
    // its sprite have to follow.
    ExpectLook(*Entry(s, "B").uiTheme, "B");
}

// Tags come and go between switches (goal icons, tray pieces): a destroyed tag is never touched
// again, the ones made before and after it still follow, and a switched-off tag is left alone.
TEST_F(ThemeTagsTest, TagsDestroyedOrSwitchedOffBetweenSwitchesAreLeftOutTheRestFollow) {
    const UIThemeSettings s = Catalogue(0);
    ThemeManager* m = StartThemes(s);
    std::vector<engine::Image*> images;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* go = scene->CreateUIObject("Extra " + std::to_string(i));
        images.push_back(go->AddComponent<engine::Image>());
        auto* tag = go->AddComponent<Orvane::ImageSpriteTag>();
        tag->spriteTag = "b1";
        // These tags are made after the initialisation event, so without this call they would stay
        // unpainted until the next switch.
        tag->Apply();
    }
    // Destroyed out of creation order and not from the end, so removal has to cope with gaps in
    // the middle. From here on only images 2 and 3 may be read.
    scene->DestroyImmediate(images[1]->gameObject());
    scene->DestroyImmediate(images[0]->gameObject());
    // Switches off the tag component alone; its object stays active, unlike in the test that hides
    // the whole element.
    images[3]->GetComponent<Orvane::ImageSpriteTag>()->set_enabled(false);
    m->SetTheme(Entry(s, "B"));
    ExpectLook(*Entry(s, "B").uiTheme, "B");
    EXPECT_EQ(SpritePath(images[2]->sprite), "B/b1");
    EXPECT_EQ(SpritePath(images[3]->sprite), "A/b1");
    images[3]->GetComponent<Orvane::ImageSpriteTag>()->set_enabled(true);
    // Enabling the tag is enough to catch up from A to B, without a call to Apply or another
    // switch.
    EXPECT_EQ(SpritePath(images[3]->sprite), "B/b1");

    engine::GameObject* late = scene->CreateUIObject("Late");
    engine::Image* lateImage = late->AddComponent<engine::Image>();
    late->AddComponent<Orvane::ImageSpriteTag>()->spriteTag = "b1";
    late->GetComponent<Orvane::ImageSpriteTag>()->Apply();
    // A second removal, now that a newer tag exists, checks that the late tag and the one switched
    // back on are still reached.
    scene->DestroyImmediate(images[2]->gameObject());
    m->SetTheme(Entry(s, "C"));
    ExpectLook(*Entry(s, "C").uiTheme, "C");
    EXPECT_EQ(SpritePath(lateImage->sprite), "C/b1");
    EXPECT_EQ(SpritePath(images[3]->sprite), "C/b1");
}

// Showing an element again skips the lookup only while nothing moved; code that repainted the
// element or changed its tag while it was hidden does not leave it wrong.
TEST_F(ThemeTagsTest, ShownAgainAfterItsElementOrTagChangedWhileHiddenItIsRethemed) {
    const UIThemeSettings s = Catalogue(0);
    StartThemes(s);
    engine::GameObject* ui = image->gameObject();
    ui->SetActive(false);
    image->color = engine::Color::black();
    image->sprite = SpriteAt("Other");
    ui->SetActive(true);
    ExpectLook(*Entry(s, "A").uiTheme, "A");

    ui->SetActive(false);
    // This time the theme and the image are unchanged and only the tag name differs, so the sprite
    // has to move from "A/b1" to "A/Pause".
    ui->GetComponent<Orvane::ImageSpriteTag>()->spriteTag = "Pause";
    ui->SetActive(true);
    EXPECT_EQ(SpritePath(image->sprite), "A/Pause");
}

TEST_F(ThemeManagerTest, ChoiceSurvivesARestartAndEntriesWithoutRecordAreIgnored) {
    const UIThemeSettings s = Catalogue(0);
    ThemeManager* m = StartThemes(s);
    // An entry without a record is refused quietly: A stays current.
    m->SetTheme(Entry(s, "NoRecord"));
    EXPECT_EQ(m->GetCurrentThemeName(), "A");
    m->SetTheme(Entry(s, "C"));
    RestartApp();
    // The default position 0 would give A, so getting C proves that the stored choice was used.
    // The old manager pointer is replaced here, as the restart ended its scene.
    m = StartThemes(Catalogue(0));
    EXPECT_EQ(m->GetCurrentThemeName(), "C");
    EXPECT_EQ(SpritePath(m->GetThemeSpriteWithTag("b1")), "C/b1");
}

TEST_F(ThemeManagerTest, LookupsTakeTheFirstExactTagAndMissingTagsGiveNothing) {
    UIThemeSettings s = Catalogue(0);
    // Index 2 is A, after the two unusable entries. Its record is copied, given the duplicates and
    // put back before the manager starts.
    auto theme = std::make_shared<Orvane::UITheme>(*s.allThemeConfigs[2].uiTheme);
    theme->colorTags.push_back({"GPBG", {0, 0, 0, 1}});  // a later duplicate never wins
    theme->spriteTags.push_back({"b1", SpriteAt("late"), {}, {}});
    s.allThemeConfigs[2].uiTheme = theme;
    ThemeManager* m = StartThemes(s);

    // Entry 0 is the original "GPBG"; the black duplicate sits at the end of the list.
    EXPECT_EQ(m->GetThemeColorWithTag("GPBG"), theme->colorTags[0].tagColor);
    EXPECT_EQ(SpritePath(m->GetBlockSpriteWithTag("b1")), "A/b1");
    EXPECT_EQ(m->GetBlockSpriteWithTag("B1"), nullptr);
    EXPECT_EQ(m->GetBlockSpriteWithTag("Nope"), nullptr);
    // White is only the stand-by for a missing colour. A caller that must tell a missing tag from
    // a white one needs the Try form below, which returns no value.
    EXPECT_EQ(m->GetThemeColorWithTag("Nope"), engine::Color::white());
    EXPECT_FALSE(m->TryGetThemeColorWithTag("Nope").has_value());
}

TEST_F(ThemeManagerTest, RepositoryCatalogueStartsOnDark) {
    ThemeManager* m = StartContentThemes();
    EXPECT_EQ(m->GetCurrentThemeName(), "Dark");
    EXPECT_EQ(SpritePath(m->GetBlockSpriteWithTag("b1")), "themes/Dark/b1.svg");
    // Asserted because the next two lines dereference the sprite.
    ASSERT_TRUE(m->GetBlockSpriteWithTag("b1"));
    EXPECT_TRUE(m->GetBlockSpriteWithTag("b1")->exists);
    EXPECT_EQ(m->GetBlockSpriteWithTag("b1")->width, 128);
    EXPECT_EQ(m->GetBlockSpriteWithTag("8")->border.left, 40);
}

}  // namespace
