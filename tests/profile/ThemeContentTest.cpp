// The content check of the themes: every theme carries the same tags as every other, every tag
// the game draws, only sprite files that exist, and SVGs that parse and stay drawable by a small
// SVG renderer. Runs on the repository's content, and on broken copies to show it catches faults.
#include "ThemeFixture.h"

#include "data/RecordReader.h"
#include "platform/Resources.h"
#include "platform/Xml.h"
#include "profile/UIThemeSettings.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the game draws so far: pieces and their colour types, cells, frames by board side, the
// background, and the icons and buttons of the game screen and its popups.
const std::vector<std::string>& RequiredSpriteTags() {
    // The list is built on the first call and then shared. CheckThemeContent() starts its set of
    // expected sprite tags from it, so a tag added here fails each enabled theme that lacks it,
    // even if no theme has it yet.
    static const std::vector<std::string> tags = [] {
        std::vector<std::string> t = {"b1",
                                      "b2",
                                      "b3",
                                      "b4",
                                      "b5",
                                      "b6",
                                      "Blue",
                                      "Cyan",
                                      "Green",
                                      "Pink",
                                      "Purple",
                                      "Red",
                                      "Yellow",
                                      "Orange",
                                      "Empty",
                                      "WhiteSprite",
                                      "CellHighlight",
                                      "BoardFrame",
                                      "Background",
                                      "Pause",
                                      "Settings",
                                      "Home",
                                      "Restart",
                                      "Close",
                                      "Coin",
                                      "SingleCoin",
                                      "Heart",
                                      "StarLeftEmpty",
                                      "StarRightEmpty",
                                      "StarLeftFilled",
                                      "StarRightFilled",
                                      "PowerUpRotate",
                                      "PowerUpSingleBlock",
                                      "PowerUpBomb",
                                      "Star",
                                      "Crown",
                                      "Timer",
                                      "MusicON",
                                      "MusicOFF",
                                      "DailyRewardCollected",
                                      "DailyRewardNotCollected",
                                      "ButtonPrimary",
                                      "ButtonSecondary",
                                      "Panel",
                                      "ProgressBarBG",
                                      "ProgressBarFill"};
        // Appends the eight tags "5" to "12".
        for (int n = 5; n <= 12; ++n) t.push_back(std::to_string(n));
        return t;
    }();
    return tags;
}
// The lower limit for colours, used as the sprite list is: a colour tag that only some theme
// defines is expected of the others as well.
const std::vector<std::string> kRequiredColorTags = {
    "GPBG",       "PopUpText", "PopUpButton", "UnlockThemeButton",
    "PopUpTitle", "Text",      "ScoreText",   "BestScoreText",
    "ButtonText", "Panel",     "TimerBar",    "TimerBarBack"};

// Elements a small SVG rasteriser draws faithfully; anything else (filters, text, CSS) is refused.
const std::set<std::string> kDrawableSvgElements = {
    "svg",    "defs",    "g",    "linearGradient", "radialGradient", "stop", "rect",
    "circle", "ellipse", "line", "polyline",       "polygon",        "path"};

// Walks the element and its descendants depth first and adds to problems without stopping, so one
// run lists all that is wrong in a file. The message starts with file and line, and a case of
// CatchesBrokenThemes matches that form.
void CheckSvgElement(const engine::XmlElement& e, const std::string& file,
                     std::vector<std::string>& problems) {
    if (!kDrawableSvgElements.count(e.name))
        problems.push_back(file + ":" + std::to_string(e.line) + ": <" + e.name +
                           "> is not drawable by the game's SVG renderer");
    // Checked on drawable elements too: style and class bring in CSS, and filter points to an
    // element the set above refuses. Having the attribute is enough, whatever its value.
    for (const char* attr : {"style", "filter", "class"})
        if (e.Attribute(attr))
            problems.push_back(file + ":" + std::to_string(e.line) + ": attribute \"" + attr +
                               "\" is not supported");
    // Runs even below a refused element, so its children get their own messages.
    for (const auto& c : e.children) CheckSvgElement(c, file, problems);
}

// Every problem of the themes in the content folder set on engine::Resources; empty when sound.
std::vector<std::string> CheckThemeContent() {
    // The check has three stages: the catalogue and its entries, the tags compared across themes,
    // then the SVG files on disk. Faults are collected and not thrown, so a later stage still runs
    // after an earlier one has found something.
    std::vector<std::string> problems;
    Orvane::UIThemeSettingsResult loaded = Orvane::LoadUIThemeSettings();
    problems = loaded.problems;
    // Without a catalogue there are no themes to compare, so the load problems are the whole
    // answer.
    if (!loaded.value) return problems;

    // Keyed by name, so two enabled entries with the same name count as one theme and the later
    // one stays. The minimum of three below counts distinct names.
    std::map<std::string, Orvane::UIThemeHandle> themes;  // by theme name
    for (const auto& c : loaded.value->allThemeConfigs) {
        // A disabled entry takes no part in the tag comparison, but SVGs in its folder under
        // themes are still checked by the walk at the end.
        if (!c.isEnabled) continue;
        if (c.themeName.empty()) problems.push_back("UIThemeSettings: an entry has no themeName");
        if (c.demoSprite.empty() || !engine::Resources::Exists(c.demoSprite))
            problems.push_back("UIThemeSettings: theme \"" + c.themeName +
                               "\": demoSprite does not exist");
        // An entry whose record did not load has no uiTheme and is left out here; the loader's own
        // problems, copied above, name the record.
        if (c.uiTheme) themes[c.themeName] = c.uiTheme;
    }
    if (themes.size() < 3) problems.push_back("fewer than three usable themes");
    // Loaded by its own record name, whether or not the catalogue lists it. Only loading is
    // checked here; its tags are compared only if an enabled entry uses it.
    if (!Orvane::LoadUITheme(Orvane::ThemeManager::kFixedThemeRecord).value)
        problems.push_back(std::string("the fixed record ") +
                           Orvane::ThemeManager::kFixedThemeRecord + " does not load");

    // The same tags in every theme, and at least the ones the game asks for.
    std::set<std::string> allSprites(RequiredSpriteTags().begin(), RequiredSpriteTags().end());
    std::set<std::string> allColors(kRequiredColorTags.begin(), kRequiredColorTags.end());
    // This pass must finish before the next one starts, because a tag found only in the last theme
    // is expected of the first as well. If Ocean loses "Crown", the tag is still in the set and
    // Ocean alone is reported.
    for (const auto& [name, theme] : themes) {
        for (const auto& t : theme->spriteTags) allSprites.insert(t.tagName);
        for (const auto& t : theme->colorTags) allColors.insert(t.tagName);
    }
    for (const auto& [name, theme] : themes) {
        for (const auto& tag : allSprites)
            if (!theme->FindSprite(tag))
                problems.push_back("theme \"" + name + "\" lacks sprite tag \"" + tag + "\"");
        for (const auto& tag : allColors)
            if (!theme->FindColor(tag))
                problems.push_back("theme \"" + name + "\" lacks colour tag \"" + tag + "\"");
        // Goes through the theme's own tags and looks for the files. A deleted file leaves its tag
        // in the record, so the lookup by tag above still succeeds and only this check notices. A
        // tag without a sprite handle is reported with "?" as its path.
        for (const auto& t : theme->spriteTags)
            if (const engine::SpriteHandle& s = t.sprite();
                !s || !engine::Resources::Exists(s->path))
                problems.push_back("theme \"" + name + "\": sprite tag \"" + t.tagName +
                                   "\": " + (s ? s->path : "?") + " does not exist");
    }

    // Every SVG of every theme folder, referenced or not.
    const fs::path root = fs::path(engine::Resources::ContentRoot()) / "themes";
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing: the loop ends, and
    // the error becomes a problem of its own after it. Without that message, a missing themes
    // folder would look like one with no faults.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        // Relative to the content root, which is the form LoadXml is given here. It also keeps
        // messages the same for a temporary copy, such as "themes/Light/b3.svg", so the cases can
        // match them.
        const std::string rel = fs::relative(it->path(), engine::Resources::ContentRoot()).string();
        engine::XmlResult xml = engine::LoadXml(rel);
        if (!xml) {
            problems.push_back(rel + ": does not parse: " + xml.error);
            // A file that did not parse has no root to look at, so the checks below are skipped
            // for it.
            continue;
        }
        if (xml.root->name != "svg" || !xml.root->Attribute("width") ||
            !xml.root->Attribute("height"))
            problems.push_back(rel + ": expected an <svg> root with width and height");
        CheckSvgElement(*xml.root, rel, problems);
    }
    if (ec) problems.push_back(root.string() + ": " + ec.message());
    return problems;
}

// Adds throwaway copies of the theme content to the theme fixture. A test makes a copy, damages or
// edits it, and points engine::Resources at it, so the repository's own files are only ever read.
class ThemeContentTest : public profile_test::ThemeFixture {
protected:
    void TearDown() override {
        for (const fs::path& dir : m_copies) fs::remove_all(dir);
        profile_test::ThemeFixture::TearDown();
    }
    // The folders made by CopyThemeContent(), kept so that TearDown can delete them even after a
    // failed assertion. A test may make several: CatchesBrokenThemes makes one for each case.
    std::vector<fs::path> m_copies;

    // A copy of the theme content that a case may break.
    fs::path CopyThemeContent() {
        // A folder of its own: other test processes (another build's ctest) copy at the same time.
        const fs::path dst = testing_support::MakeTempDir("orvane_theme_content_");
        // Noted before the copying starts, so a copy that throws halfway is still deleted.
        m_copies.push_back(dst);
        const fs::path src = profile_test::RepoContent();
        // Copying a single file does not create its parent folder, so settings must exist first.
        // The recursive copies below create their own target folders.
        fs::create_directories(dst / "settings");
        fs::copy(src / "settings" / "UIThemeSettings.json", dst / "settings");
        fs::copy(src / "settings" / "UIThemes", dst / "settings" / "UIThemes",
                 fs::copy_options::recursive);
        fs::copy(src / "themes", dst / "themes", fs::copy_options::recursive);
        return dst;
    }
    static void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
        nlohmann::json j;
        {
            // The inner block closes the input before the same file is opened for writing, which
            // empties it.
            std::ifstream in(file);
            in >> j;
        }
        edit(j);
        // The temporary stream closes at the end of the statement, so the edit is on disk when the
        // function returns.
        std::ofstream(file) << j.dump(2);
    }
    // Removes the first entry with this tagName from the list passed by reference. It returns
    // right after erase, since the loop's iterator is no longer valid then.
    static void RemoveTag(nlohmann::json& list, const std::string& tag) {
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)["tagName"] == tag) {
                list.erase(it);
                return;
            }
        // Reached when the content has no such tag to remove. Failing here names the outdated case
        // directly, instead of leaving it to a missing problem later on.
        FAIL() << "no tag " << tag;
    }
};

TEST_F(ThemeContentTest, RepositoryThemesAreCompleteAndDrawable) {
    const auto problems = CheckThemeContent();
    // One non-fatal failure for each problem, so a single run shows them all.
    for (const auto& p : problems) ADD_FAILURE() << p;
}

TEST_F(ThemeContentTest, CatchesBrokenThemes) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakIt;
        const char* expected;  // a piece of the problem it must report
    };
    const Case cases[] = {
        {"a theme lacks a sprite tag the others have",
         [](const fs::path& d) {
             // Only Ocean's record is edited. "Crown" stays expected because it is on the required
             // list, whatever the other themes hold.
             EditJson(d / "settings/UIThemes/Theme-3-Ocean.json",
                      [](nlohmann::json& j) { RemoveTag(j["spriteTags"], "Crown"); });
         },
         "theme \"Ocean\" lacks sprite tag \"Crown\""},
        {"a theme lacks a colour tag",
         [](const fs::path& d) {
             EditJson(d / "settings/UIThemes/Theme-1-Light.json",
                      [](nlohmann::json& j) { RemoveTag(j["colorTags"], "PopUpTitle"); });
         },
         "theme \"Light\" lacks colour tag \"PopUpTitle\""},
        {"a record names a sprite file that does not exist",
         [](const fs::path& d) { fs::remove(d / "themes/Dark/Pause.svg"); },
         "sprite tag \"Pause\": themes/Dark/Pause.svg does not exist"},
        {"an SVG is not XML",
         [](const fs::path& d) { std::ofstream(d / "themes/Light/b3.svg") << "<svg><rect></svg"; },
         "themes/Light/b3.svg: does not parse"},
        {"an SVG uses a filter",
         [](const fs::path& d) {
             // The root has a width and a height and the rect is drawable, so the filter element
             // is the only fault in this file. All of it stands on one line, hence the ":1" in the
             // expected text.
             std::ofstream(d / "themes/Ocean/b2.svg")
                 << "<svg width=\"8\" height=\"8\"><filter id=\"f\"/><rect width=\"8\" "
                    "height=\"8\"/></svg>";
         },
         "themes/Ocean/b2.svg:1: <filter> is not drawable"},
        {"the catalogue names a missing theme record",
         [](const fs::path& d) {
             EditJson(d / "settings/UIThemeSettings.json", [](nlohmann::json& j) {
                 // Redirects the third catalogue entry to a record that is not there. The expected
                 // text is just the record's name, because the message comes from the loader and
                 // not from the check above.
                 j["allThemeConfigs"][2]["uiTheme"] = "UIThemes/Theme-9-Gone";
             });
         },
         "Theme-9-Gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each copy has the same relative paths, so a sprite cached under the former content root
        // could otherwise stand in for the damaged one.
        engine::Sprite::ClearCache();
        const fs::path dir = CopyThemeContent();
        c.breakIt(dir);
        engine::Resources::SetContentRoot(dir.string());
        const auto problems = CheckThemeContent();
        // Restored before the result is judged, so the next case starts from the repository's
        // content. The problems are plain strings and do not depend on the root any more.
        engine::Resources::SetContentRoot(profile_test::RepoContent());
        // One match is enough. A single fault may cause several problems, and the case does not
        // fix their number or order.
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(c.expected) != std::string::npos;
        });
        // On failure it prints the count and the first problem. The empty() test guards front(),
        // which must not be called on an empty vector.
        EXPECT_TRUE(found) << "expected a problem containing: " << c.expected << "\ngot "
                           << problems.size() << " problem(s)"
                           << (problems.empty() ? "" : ", first: " + problems.front());
    }
}

TEST_F(ThemeContentTest, RecordErrorsNameTheFileAndField) {
    struct Case {
        const char* name;
        const char* record;
        const char* expected;
    };
    // The two colour cases fail for different reasons: "#12345" is one digit short, while
    // "#12345G" has the right length but a character that is not hex. The expected texts hold the
    // field's path with its index, so an error that names the wrong place fails as well.
    const Case cases[] = {
        {"short colour", R"({"colorTags": [{"tagName": "GPBG", "tagColor": "#12345"}]})",
         "T.json: colorTags[0].tagColor: expected \"#RRGGBB\""},
        {"colour not hex", R"({"colorTags": [{"tagName": "GPBG", "tagColor": "#12345G"}]})",
         "colorTags[0].tagColor"},
        {"misspelt field", R"({"spriteTag": []})", "T.json: spriteTag: unknown field"},
        {"border of three", R"({"spriteTags": [{"tagName": "8", "tagSprite": "a.svg",
           "border": [1, 2, 3]}]})",
         "spriteTags[0].border: expected [left, bottom, right, top]"},
        {"nameless tag", R"({"spriteTags": [{"tagName": "", "tagSprite": "a.svg"}]})",
         "spriteTags[0].tagName: is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // "T.json" is only the label for the messages; no file is read. The text must be valid
            // JSON, because a parse error is not a RecordError and would not be caught below.
            Orvane::ReadUITheme(nlohmann::json::parse(c.record), "T.json");
            // Reached only when no exception was thrown, which means that the faulty record was
            // taken as good.
            ADD_FAILURE() << "accepted";
        } catch (const Orvane::RecordError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Eight digits are accepted too, with alpha last: FF gives 1, 00 gives 0, and 80 is 128, so
    // alpha is 128 / 255, about 0.5.
    EXPECT_EQ(Orvane::ParseThemeColor("#FF000080"), (engine::Color{1, 0, 0, 128 / 255.0f}));
}

// A start reads the files of the theme it shows, and another theme's only once that theme is
// shown (the theme list's previews once the list shows them): edited after the start, the other
// theme's sprites come out as edited.
TEST_F(ThemeContentTest, OtherThemesSpritesAreReadWhenTheirThemeIsShown) {
    const fs::path dir = CopyThemeContent();
    // Set before the themes start, so the manager reads from the copy that is edited below.
    engine::Resources::SetContentRoot(dir.string());
    Orvane::ThemeManager* m = StartContentThemes();
    ASSERT_EQ(m->GetCurrentThemeName(), "Dark");
    // Dark's sprite has been read by now. Its width of 128 differs from the 7 written for Ocean's
    // b1 below, so the two cannot be confused.
    EXPECT_EQ(m->GetBlockSpriteWithTag("b1")->width, 128);
    const Orvane::UIThemeSettingsResult listed = Orvane::LoadUIThemeSettings();  // as the start does

    // The new sizes are small odd values, so a sprite read before the edit would show up by its
    // width.
    std::ofstream(dir / "themes/Ocean/b1.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="7" height="9"/>)";
    fs::remove(dir / "themes/Ocean/Pause.svg");
    std::ofstream(dir / "themes/Light/Demo.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="5" height="6"/>)";
    ASSERT_TRUE(listed.value);
    // listed was loaded before Demo.svg was rewritten, yet it must give the new width of 5. That
    // holds only if the preview file is read when DemoSprite() is first called.
    for (const auto& c : listed.value->allThemeConfigs)
        if (c.themeName == "Light") {
            ASSERT_TRUE(c.DemoSprite());
            EXPECT_EQ(c.DemoSprite()->width, 5) << "the preview was read with the catalogue";
        }
    Orvane::UIThemeSettingsResult catalogue = Orvane::LoadUIThemeSettings();
    ASSERT_TRUE(catalogue.value);
    // SetTheme takes a catalogue entry, so the one for Ocean is looked up by name. If none
    // matched, the theme would stay Dark and the name check below would stop the test.
    for (const auto& c : catalogue.value->allThemeConfigs)
        if (c.themeName == "Ocean") m->SetTheme(c);
    ASSERT_EQ(m->GetCurrentThemeName(), "Ocean");
    const engine::SpriteHandle b1 = m->GetBlockSpriteWithTag("b1");
    ASSERT_TRUE(b1);
    EXPECT_EQ(b1->width, 7);
    EXPECT_EQ(b1->height, 9);
    const engine::SpriteHandle pause = m->GetBlockSpriteWithTag("Pause");
    ASSERT_TRUE(pause) << "a missing file still gives a handle (drawn as the placeholder)";
    EXPECT_FALSE(pause->exists);
    EXPECT_EQ(m->GetBlockSpriteWithTag("8")->border.left, 40)
        << "the record's border, at first use";
    // The copy is deleted in TearDown, so the root goes back to the repository's content before
    // that.
    engine::Resources::SetContentRoot(profile_test::RepoContent());
}

}  // namespace
