// Language choice at first start, restore, switching with live text objects, the tag table and
// its fallbacks, placeholder formatting and the reading of language files.
#include "ProfileFixture.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Button.h"
#include "profile/LangaugeSelection.h"
#include "profile/LanguageButton.h"
#include "profile/LanguageFile.h"
#include "profile/LocalizationExtentions.h"
#include "profile/LocalizedText.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace Orvane::Localization;

namespace {

namespace fs = std::filesystem;

// The name does triple duty: "French" becomes the language name, the display name and the path
// lang/French.xml. It must therefore match a file under the content root, or the language loads
// nothing of its own.
LocalizedLanguage RepoLanguage(const char* name, const char* code) {
    LocalizedLanguage l;
    l.languageName = name;
    l.isLanguageEnabled = true;
    l.langaugeDisplayName = name;
    l.languageCode = code;
    l.localizedTextFile = std::string("lang/") + name + ".xml";
    return l;
}

// Tests build text objects, start a manager, step the scene with Seconds and then compare the
// captions, the stored "currentLang" key and the recorded events. The manager picks its language
// about a tenth of a second after the start, so tests let 0.2 seconds pass before they look at it.
class LocalizationTest : public profile_test::ProfileFixture {
protected:
    // English, French, German and Arabic from the shipped files.
    LocalizationSettings Catalogue(bool detect, int defaultIndex = 0) {
        LocalizationSettings s;
        s.useLocalization = true;
        s.localizeToSystemDetectedLanguage = detect;
        s.defaultLangauge = defaultIndex;
        // The order matters, because tests address languages by position: 0 is English, 1 French,
        // 2 German and 3 Arabic.
        s.localizedLanguages = {RepoLanguage("English", "EN"), RepoLanguage("French", "FR"),
                                RepoLanguage("German", "DE"), RepoLanguage("Arabic", "AR")};
        return s;
    }
    // The settings go in after the component is added, so a caller must not step the scene before
    // this returns. Initialisation happens in the Seconds call that follows.
    LocalizationManager* StartManager(const LocalizationSettings& settings) {
        auto* m = Spawn<LocalizationManager>("Localization");
        m->localizationSettings = settings;
        return m;
    }
    // A text object showing the authored English caption, with a localising component.
    template <class C>
    std::pair<engine::Text*, C*> MakeText(const char* tag, const char* authored) {
        // Built like authored objects: fields are set before the components wake up.
        engine::Scene::BuildScope build(*scene);
        engine::GameObject* go = scene->CreateUIObject(tag);
        auto* text = go->AddComponent<engine::Text>();
        text->set_text(authored);
        auto* loc = go->AddComponent<C>();
        // Set while the build scope is still open, so the component already knows its tag when it
        // wakes at the end of this method.
        loc->txtTag = tag;
        return {text, loc};
    }
    // Start events are noted as code plus sign: "FR+" for French with localisation supported,
    // "EN-" for English without it. Call this before the scene is stepped, or the start event is
    // missed. The handlers capture this fixture, and both Restart and TearDown clear them, so
    // events after a Restart are not recorded unless it is called again.
    void CountEvents() {
        LocalizationManager::OnLocalizationInitializedEvent.Add(
            this, [this](const LocalizedLanguage& l, bool supported) {
                initEvents.push_back(l.languageCode + (supported ? "+" : "-"));
            });
        LocalizationManager::OnLanguageChangedEvent.Add(
            this, [this](const LocalizedLanguage& l) { changeEvents.push_back(l.languageCode); });
    }
    // Both lists keep the order in which the events were raised, and nothing empties them during a
    // test.
    std::vector<std::string> initEvents;
    std::vector<std::string> changeEvents;
};

TEST_F(LocalizationTest, FirstStartOnAFrenchDeviceSelectsFrenchAfterATenthOfASecond) {
    device.language = "French";
    CountEvents();
    auto [text, loc] = MakeText<LocalizedText>("txtSettings", "Settings");
    LocalizationManager* m = StartManager(Catalogue(true));
    // The total is 0.05 seconds here and 0.15 after the second step, so the two checks lie on
    // either side of the tenth of a second.
    Seconds(0.05);
    EXPECT_FALSE(m->hasInitialised);
    EXPECT_TRUE(initEvents.empty());
    Seconds(0.1);
    ASSERT_TRUE(m->hasInitialised);
    EXPECT_TRUE(m->isLocalizationSupported);
    ASSERT_TRUE(m->currentLanaguage);
    EXPECT_EQ(m->currentLanaguage->languageCode, "FR");
    // A detected language is stored just like one picked by hand, so the next start restores it
    // instead of detecting again.
    EXPECT_EQ(store.GetString("currentLang"), "FR");
    // Set although nobody pressed anything, because detection moved away from the default English.
    // A start that stays on the default leaves it false.
    EXPECT_TRUE(m->hasLanguageChanged);
    EXPECT_EQ(initEvents, std::vector<std::string>{"FR+"});
    EXPECT_TRUE(changeEvents.empty()) << "an automatic choice raises no change event";
    // The text existed before the manager did, so it has to be filled when the manager
    // initialises, not when the text is enabled.
    EXPECT_EQ(text->text(), "Paramètres");
}

TEST_F(LocalizationTest, DefaultEnglishKeepsAuthoredTextsButFillsFormattedOnes) {
    // The device language must have no effect here, as the catalogue below is made with detection
    // off and default index 0, English.
    device.language = "French";
    // The caption differs on purpose from the "Settings" in the English file. If the table were
    // applied to plain texts at a default start, the suffix would vanish and the check below would
    // fail.
    auto [plain, plainLoc] = MakeText<LocalizedText>("txtSettings", "Settings (authored)");
    // The tag txtDay_FR is not tied to French. It is looked up in whichever language is current
    // and gives "Day 3" here, "Jour 5" and "Tag 5" in the switching test.
    auto [formatted, formattedLoc] = MakeText<LocalizedTextFormatted>("txtDay_FR", "Day ?");
    // This comes after the component has woken, which is early enough because there is no table to
    // format from until the manager has started.
    formattedLoc->formattedValue1 = "3";
    LocalizationManager* m = StartManager(Catalogue(false));
    Seconds(0.2);
    EXPECT_EQ(m->currentLanaguage->languageCode, "EN");
    EXPECT_EQ(store.GetString("currentLang"), "EN");
    EXPECT_FALSE(m->hasLanguageChanged);
    EXPECT_EQ(plain->text(), "Settings (authored)");
    EXPECT_EQ(formatted->text(), "Day 3");
}

TEST_F(LocalizationTest, SwitchingLanguageUpdatesEveryLiveTextAndIsRestoredAfterARestart) {
    device.language = "French";
    CountEvents();
    auto [settings, a] = MakeText<LocalizedText>("txtSettings", "Settings");
    auto [music, b] = MakeText<LocalizedText>("txtMusic", "Music");
    auto [day, c] = MakeText<LocalizedTextFormatted>("txtDay_FR", "");
    c->formattedValue1 = "5";
    LocalizationManager* m = StartManager(Catalogue(true));
    Seconds(0.2);
    EXPECT_EQ(music->text(), "Musique");
    EXPECT_EQ(day->text(), "Jour 5");

    // A text created after the start takes the current language as soon as it is enabled.
    auto [late, d] = MakeText<LocalizedText>("txtSound", "Sound");
    // No frame has passed since MakeText, so the caption was filled while the object was being
    // enabled.
    EXPECT_EQ(late->text(), "Son");

    // The switch takes effect within the call: the event has been raised and the enabled texts
    // rewritten when it returns, so no frame is stepped before the checks.
    m->SetLocalizedLanguage(m->allLocalizedLanaguages[2]);  // German
    // Only the switch to German counts. The automatic choice of French at the start left this list
    // empty.
    EXPECT_EQ(changeEvents, std::vector<std::string>{"DE"});
    EXPECT_EQ(settings->text(), "Einstellungen");
    EXPECT_EQ(music->text(), "Musik");
    // The component keeps its value and puts it into the pattern of the new language, so the 5
    // carries over from "Jour 5".
    EXPECT_EQ(day->text(), "Tag 5");
    EXPECT_EQ(late->text(), "Ton");

    // A disabled text misses the change and catches up when enabled again.
    music->gameObject()->SetActive(false);
    m->SetLocalizedLanguage(m->allLocalizedLanaguages[0]);  // English, chosen by the player
    // The flag stays set even though English is the default again, so it does not simply mean that
    // the current language differs from the default.
    EXPECT_TRUE(m->hasLanguageChanged);
    EXPECT_EQ(settings->text(), "Settings");
    EXPECT_EQ(music->text(), "Musik");
    music->gameObject()->SetActive(true);
    // Enabling alone brings the text up to date. It still showed the German "Musik", so English
    // has to be written over it here, unlike at a default start, where a plain caption is left
    // alone.
    EXPECT_EQ(music->text(), "Music");

    m->SetLocalizedLanguage(m->allLocalizedLanaguages[3]);  // Arabic
    // The old scene is destroyed with its manager and texts, so the earlier pointers must not be
    // used any more. The store lives on and still holds the Arabic choice.
    Restart();
    device.language = "German";  // detection no longer runs once a choice is stored
    auto [restored, e] = MakeText<LocalizedText>("txtMusic", "Music");
    m = StartManager(Catalogue(true));
    Seconds(0.2);
    EXPECT_EQ(m->currentLanaguage->languageCode, "AR");
    EXPECT_EQ(restored->text(), "الموسيقى");
}

TEST_F(LocalizationTest, StoredLanguageThatWasDisabledFallsBackToTheDefault) {
    // Stored before the manager starts, as if an earlier session had chosen German.
    store.SetString("currentLang", "DE");
    LocalizationSettings s = Catalogue(true);
    // The usable languages are now English, French and Arabic. Index 1 is French in the full list
    // and in this shorter one, whereas index 2 would mean German in one and Arabic in the other.
    s.localizedLanguages[2].isLanguageEnabled = false;
    s.defaultLangauge = 1;  // French among the usable ones
    auto [formatted, loc] = MakeText<LocalizedTextFormatted>("txtDay_FR", "Day ?");
    loc->formattedValue1 = "2";
    LocalizationManager* m = StartManager(s);
    Seconds(0.2);
    ASSERT_TRUE(m->currentLanaguage);
    EXPECT_EQ(m->currentLanaguage->languageCode, "FR");
    EXPECT_TRUE(m->HasLoadedTable());
    // A start in the default language can skip plain captions, but "Jour 2" can only come from a
    // loaded table, so the fallback has to load one as well.
    EXPECT_EQ(formatted->text(), "Jour 2") << "formatted texts must not go blank";
}

TEST_F(LocalizationTest, WithoutLocalisationTheTextsStayAsAuthored) {
    CountEvents();
    LocalizationSettings s = Catalogue(true);
    s.useLocalization = false;
    auto [plain, a] = MakeText<LocalizedText>("txtSettings", "Settings");
    auto [formatted, b] = MakeText<LocalizedTextFormatted>("txtDay_FR", "Day 1");
    b->formattedValue1 = "1";
    LocalizationManager* m = StartManager(s);
    Seconds(0.2);
    // The manager still initialises, settles on the default language and raises its start event.
    // Listeners that wait for the event are served either way and learn from the flag that there
    // is no table.
    EXPECT_FALSE(m->isLocalizationSupported);
    EXPECT_EQ(m->currentLanaguage->languageCode, "EN");
    EXPECT_EQ(initEvents, std::vector<std::string>{"EN-"});
    // With no table the answer is an empty string. With a loaded table that lacks the tag it is
    // nullopt, so callers can tell the two apart.
    EXPECT_EQ(m->GetTextWithTag("txtSettings"), std::string()) << "empty text without a table";
    EXPECT_EQ(plain->text(), "Settings");
    EXPECT_EQ(formatted->text(), "Day 1");
    // A stored language suppresses detection at later starts, so nothing may be written while
    // localisation is off.
    EXPECT_FALSE(store.HasKey("currentLang"));
}

TEST_F(LocalizationTest, MissingTagYieldsNoText) {
    LocalizationManager* m = StartManager(Catalogue(false));
    Seconds(0.2);
    EXPECT_EQ(m->GetTextWithTag("txtOk"), std::string("OK"));
    // An unknown tag is reported as nullopt, not as the tag name or an empty string.
    EXPECT_EQ(m->GetTextWithTag("txtNoSuchTag"), std::nullopt);
    engine::GameObject* go = scene->CreateUIObject("t");
    auto* text = go->AddComponent<engine::Text>();
    text->set_text("before");
    LocalizationExtentions::SetTextWithTag(text, "txtNoSuchTag");
    // The old caption is cleared, not kept, when the tag is missing. "before" is there to show the
    // difference.
    EXPECT_EQ(text->text(), "");
}

// A content folder of its own, for files the repository must never ship.
class BrokenLanguageTest : public LocalizationTest {
protected:
    // The base class must run first, because it sets the content root to the repository's folder.
    // Setting the private root afterwards replaces that.
    void SetUp() override {
        LocalizationTest::SetUp();
        root = testing_support::MakeTempDir("orvane_lang_");
        ASSERT_FALSE(root.empty());
        fs::create_directories(root / "lang");
        // English is the only language copied, as it is the one the fallback needs. Other
        // languages are missing here until a test writes them.
        fs::copy_file(fs::path(profile_test::RepoContent()) / "lang/English.xml",
                      root / "lang/English.xml");
        engine::Resources::SetContentRoot(root.string());
    }
    // The base class points the resources back at the repository before the folder is deleted, so
    // the content root never names a folder that is gone.
    void TearDown() override {
        LocalizationTest::TearDown();
        fs::remove_all(root);
    }
    // The path is relative to the private root, and its folder must exist already. Binary mode
    // keeps the line ends as given. The stream is a temporary that closes at the end of the
    // statement, so the file is complete before a manager reads it.
    void Write(const char* relative, const std::string& text) {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    fs::path root;
};

TEST_F(BrokenLanguageTest, MalformedFileFallsBackToEnglishWithoutACrash) {
    // The first entry is well formed, but the txtSound element is never closed, so the closing
    // resources tag does not match and the document cannot be parsed.
    Write("lang/French.xml",
          "<resources>\n  <string name=\"txtMusic\" text=\"Musique\"/>\n  <string name=\"txtSound\" "
          "text=\"Son\">\n</resources>\n");
    device.language = "French";
    auto [music, loc] = MakeText<LocalizedText>("txtMusic", "authored");
    LocalizationManager* m = StartManager(Catalogue(true));
    Seconds(0.2);
    // The chosen language stays French even though the texts come from the English file.
    EXPECT_EQ(m->currentLanaguage->languageCode, "FR");
    EXPECT_TRUE(m->HasLoadedTable());
    // The valid "Musique" entry is not used either: a file that fails to parse is dropped as a
    // whole, not read up to the error.
    EXPECT_EQ(music->text(), "Music") << "English texts stand in for the unreadable file";

    const LanguageFile file = LoadLanguageFile("lang/French.xml");
    EXPECT_FALSE(file.parsed);
    // A parse failure gives one problem that names the file, and the loader returns it to the
    // caller instead of throwing.
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_NE(file.problems[0].find("French.xml:"), std::string::npos) << file.problems[0];
}

TEST_F(BrokenLanguageTest, MissingFileOfTheChosenLanguageFallsBackToEnglish) {
    store.SetString("currentLang", "DE");  // lang/German.xml does not exist here
    LocalizationManager* m = StartManager(Catalogue(true));
    Seconds(0.2);
    // A file that is not there at all ends in the same fallback as a malformed one.
    EXPECT_EQ(m->GetTextWithTag("txtMusic"), std::string("Music"));
}

TEST(LanguageFileReading, KeepsDirectStringChildrenAndReportsBadOnes) {
    const char* xml =
        "<resources>\n"
        "  <string name=\"a\" text=\"A {0}\"/>\n"
        "  <comment name=\"x\" text=\"ignored: not a string\"/>\n"
        "  <string name=\"b\"/>\n"
        "  <string text=\"no name\"/>\n"
        "  <string name=\"a\" text=\"second a\"/>\n"
        "  <group><string name=\"nested\" text=\"ignored: not a direct child\"/></group>\n"
        "  <string name=\"c\" text=\"&lt;&amp;&gt; &quot;quoted&quot;\"/>\n"
        "</resources>\n";
    const LanguageFile f = ParseLanguageFile(xml, "lang/Test.xml");
    // Bad elements do not make the file unreadable. Parsed is false only when the XML itself is
    // broken, and here the faults are listed beside the usable entries.
    ASSERT_TRUE(f.parsed);
    // Of the six string elements only the first "a" and "c" remain. "b" has no text, one has no
    // name, the second "a" is a duplicate and "nested" is not a direct child.
    ASSERT_EQ(f.entries.size(), 2u);
    EXPECT_EQ(f.entries[0].name, "a");
    // The first of two equal tags wins, so "second a" is reported but does not overwrite this
    // text.
    EXPECT_EQ(f.entries[0].text, "A {0}");
    EXPECT_EQ(f.entries[1].text, "<&> \"quoted\"");
    EXPECT_EQ(f.problems, (std::vector<std::string>{
                              "lang/Test.xml:4: string element without a \"text\" attribute",
                              "lang/Test.xml:5: string element without a \"name\" attribute",
                              "lang/Test.xml:6: tag \"a\" given twice",
                          }));
}

TEST(LanguageFileReading, ComparisonFindsMissingExtraAndMismatchedTags) {
    const LanguageFile en = ParseLanguageFile(
        "<r><string name=\"a\" text=\"A\"/><string name=\"b\" text=\"B {0}\"/>"
        "<string name=\"c\" text=\"C\"/></r>",
        "lang/English.xml");
    const LanguageFile xx = ParseLanguageFile(
        "<r>\n<string name=\"a\" text=\"a\"/>\n<string name=\"b\" text=\"b {1}\"/>\n"
        "<string name=\"z\" text=\"z\"/>\n</r>",
        "lang/Xx.xml");
    const auto problems = CompareLanguageFiles(en, xx);
    // Problems with the English tags come first, in the order of that file, and extra tags of the
    // other file follow.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("\"b\" uses other placeholders"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("missing tag \"c\""), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("lang/Xx.xml:4: tag \"z\" is not in"), std::string::npos)
        << problems[2];
}

TEST(LocalizedFormatting, CompositePlaceholders) {
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* expected;
    };
    // A placeholder is replaced only if it is a plain index that has a value. With one value, {2}
    // is out of range and stays as written, and so do {0:D2}, an unclosed brace and stray braces.
    // Doubled braces shrink to single ones, so "{{0}} = {0}" with "1" gives "{0} = 1".
    const Case cases[] = {
        {"Level {0}", {"7"}, "Level 7"},
        {"{1} of {0}", {"a", "b"}, "b of a"},
        {"{0}{0}", {"x"}, "xx"},
        {"{{0}} = {0}", {"1"}, "{0} = 1"},
        {"{2} stays", {"a"}, "{2} stays"},
        {"{0:D2} stays", {"a"}, "{0:D2} stays"},
        {"unclosed {0", {"a"}, "unclosed {0"},
        {"stray } and {", {}, "stray } and {"},
        {"{0}", {"{1}"}, "{1}"},  // a value is never formatted again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(LocalizationExtentions::FormatText(c.format, c.args), c.expected);
    }
}

TEST_F(LocalizationTest, FormattedTextPicksItsValues) {
    LocalizationManager* m = StartManager(Catalogue(false));
    Seconds(0.2);
    // Added after the start, so that the entries go into the table that has already been loaded.
    m->localizedTags["t"] = "Level {0} {1}";
    m->localizedTags["one"] = "Level {0}";
    engine::GameObject* go = scene->CreateUIObject("t");
    auto* text = go->AddComponent<engine::Text>();
    struct Case {
        const char* tag;
        const char* v1;
        const char* v2;
        const char* expected;
    };
    // Empty values are dropped before the rest are numbered. For "" and "7" the 7 becomes value 0,
    // so "Level {0}" gives "Level 7". With both empty nothing is filled in and the pattern is
    // shown as it is.
    const Case cases[] = {
        {"t", "1", "2", "Level 1 2"},
        {"one", "", "7", "Level 7"},
        {"one", "4", "", "Level 4"},
        {"t", "", "", "Level {0} {1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v1 << "|" << c.v2);
        LocalizationExtentions::SetFormattedTextWithTag(text, c.tag, c.v1, c.v2);
        EXPECT_EQ(text->text(), c.expected);
    }
    // A whole number can be passed directly and is turned into text first.
    LocalizationExtentions::SetFormattedTextWithTag(text, "one", 12);
    EXPECT_EQ(text->text(), "Level 12");
}

TEST_F(LocalizationTest, LanguageScreenListsTheLanguagesAndSwitchesOnAPress) {
    // The name registered here must equal the languageButtonTemplate set further down, since the
    // screen creates its entries by that name.
    scene->RegisterTemplate("LanguageButton", [](engine::Scene& sc, engine::Transform* parent) {
        engine::GameObject* go = sc.CreateUIObject("LanguageButton", parent);
        // The template adds a button but does not assign it to the entry's thisButton. That link
        // has to be made at run time, and the presses below rely on it.
        go->AddComponent<engine::Button>();
        auto* entry = go->AddComponent<LanguageButton>();
        entry->txtLangaugeName =
            sc.CreateUIObject("Name", go->transform())->AddComponent<engine::Text>();
        entry->imgCheckMark = sc.CreateUIObject("Check", go->transform());
        return go;
    });
    CountEvents();
    LocalizationSettings s = Catalogue(false);
    s.localizedLanguages[3].isLanguageEnabled = false;  // Arabic is not offered
    LocalizationManager* m = StartManager(s);
    auto [caption, loc] = MakeText<LocalizedText>("txtSelectLanguage", "Select Language");
    Seconds(0.2);

    engine::GameObject* screen = nullptr;
    engine::GameObject* content = nullptr;
    {
        // The scope keeps the selection component from waking until its template name and list
        // parent are set.
        engine::Scene::BuildScope build(*scene);
        screen = scene->CreateUIObject("SelectLangauge");
        content = scene->CreateUIObject("Content", screen->transform());
        auto* selection = screen->AddComponent<LangaugeSelection>();
        selection->languageButtonTemplate = "LanguageButton";
        selection->languageListContent = content->transform();
    }
    // One frame is enough for the screen to create its entries under the content object.
    Frame();
    std::vector<LanguageButton*> entries;
    for (engine::Transform* child : content->transform()->children())
        entries.push_back(child->gameObject()->GetComponent<LanguageButton>());
    // Four languages less the disabled Arabic leave three, in catalogue order and each named after
    // its language.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]->gameObject()->name, "English");
    EXPECT_EQ(entries[2]->gameObject()->name, "German");
    EXPECT_EQ(entries[1]->txtLangaugeName->text(), "French");
    EXPECT_TRUE(entries[0]->isActiveLangauge);
    EXPECT_TRUE(entries[0]->imgCheckMark->activeSelf());
    EXPECT_FALSE(entries[1]->imgCheckMark->activeSelf());

    entries[1]->thisButton->Press();
    EXPECT_EQ(m->currentLanaguage->languageCode, "FR");
    EXPECT_EQ(changeEvents, std::vector<std::string>{"FR"});
    // The same entry objects are checked before and after the press, so the check mark moves
    // between existing entries and the list is not built anew.
    EXPECT_TRUE(entries[1]->imgCheckMark->activeSelf());
    EXPECT_FALSE(entries[0]->imgCheckMark->activeSelf());
    EXPECT_EQ(caption->text(), "Choisir la langue");

    entries[1]->thisButton->Press();  // the active entry does nothing
    EXPECT_EQ(changeEvents.size(), 1u);
}

// French sets ! ? : ; off with a narrow no-break space: with a plain one a wrapped guide line
// could begin with the lone mark.
TEST_F(LocalizationTest, FrenchPunctuationStaysOnItsWordsLine) {
    const LanguageFile file = LoadLanguageFile("lang/French.xml");
    ASSERT_TRUE(file.parsed);
    // The search is for an ordinary space directly before the mark. A no-break space has other
    // bytes in UTF-8 and does not match, nor does a mark that follows its word without a space.
    for (const auto& [tag, text] : file.Table())
        for (const char mark : {'!', '?', ':', ';'})
            EXPECT_EQ(text.find(std::string(" ") + mark), std::string::npos) << tag << ": " << text;
}

}  // namespace
