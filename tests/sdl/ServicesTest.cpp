// SDL backend pieces without a window: layout maths, text decoding, the font chain, the text
// cache, the desktop device's URL handling and locale, and the mixer with the dummy driver.
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Utf8.h"
#include "platform/sdl/DemoScene.h"
#include "platform/sdl/DesktopDevice.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/TextRasterizer.h"
#include "platform/sdl/Window.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

using engine::sdl::PixelRect;

// The viewport must keep its width divided by height between minAspect and maxAspect. A window
// outside that range loses width or height, and the viewport is centred in what is left.
TEST(SdlLayout, LetterboxKeepsAPhoneShapedViewport) {
    struct Case {
        const char* what;
        int w, h;
        PixelRect expected;
    };
    const float maxAspect = 9.0f / 16.0f, minAspect = 9.0f / 22.0f;
    // Worked numbers: 1920x1080 is too wide, so the width becomes 1080 * 9 / 16 = 607.5, rounded
    // to 608, and x is (1920 - 608) / 2 = 656. 400x1200 is too narrow (0.333 against 0.409), so
    // the height becomes 400 * 22 / 9 = 977.8, rounded to 978, and y is (1200 - 978) / 2 = 111.
    // 540x1170 has 0.46, inside the range, and keeps its full size.
    const Case cases[] = {
        {"reference shape fills the window", 540, 960, {0, 0, 540, 960}},
        {"landscape gets side bars", 1920, 1080, {656, 0, 608, 1080}},
        {"a tall phone is shown whole", 540, 1170, {0, 0, 540, 1170}},
        {"taller than any phone gets bars above and below", 400, 1200, {0, 111, 400, 978}},
        {"zero size never divides by zero", 0, 0, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect r = engine::sdl::LetterboxViewport(c.w, c.h, minAspect, maxAspect);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

TEST(SdlText, RichTextTagsAreStrippedOthersKept) {
    using engine::sdl::TextRasterizer;
    EXPECT_EQ(
        TextRasterizer::StripRichText("<b>Best</b> <color=#ff0000>score</color> <size=40>9</size>"),
        "Best score 9");
    // A lone "<" and a tag name that is not recognised are ordinary text, so a player's or
    // translator's angle brackets must come through unchanged.
    EXPECT_EQ(TextRasterizer::StripRichText("a < b and <unknown> stays"),
              "a < b and <unknown> stays");
}

// Every character of the demo sentences has a real glyph in some face of the default chain.
TEST(SdlText, DefaultFontChainCoversEveryScript) {
    ASSERT_EQ(TTF_Init(), 0);
    const auto chain = engine::sdl::TextRasterizer::DefaultChain();
    ASSERT_GE(chain.size(), 5u) << "Noto fonts missing: see scripts/packages/sdl.txt";
    std::vector<TTF_Font*> fonts;
    // A face that fails to open stays in the list as a null pointer, which is why the lookup and
    // the closing loop below both test for it.
    for (const auto& face : chain)
        fonts.push_back(TTF_OpenFontIndex(face.file.c_str(), 20, face.index));
    for (const std::string& sample : engine::sdl::kScriptSamples) {
        SCOPED_TRACE(sample);
        // The sample is walked by code point, not by byte, because a glyph lookup needs the whole
        // character.
        for (char32_t c : engine::DecodeUtf8(sample)) {
            if (c == U' ') continue;
            bool provided = false;
            // One face with the glyph is enough: no single font has to cover a script alone, the
            // chain together does.
            for (TTF_Font* f : fonts) provided = provided || (f && TTF_GlyphIsProvided32(f, c));
            EXPECT_TRUE(provided) << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
    for (TTF_Font* f : fonts)
        if (f) TTF_CloseFont(f);
    TTF_Quit();
}

TEST(SdlText, WrappingBreaksLinesAndArabicReadsRightToLeft) {
    // The font library must be up before the rasteriser measures anything, and the inner block
    // destroys the rasteriser before TTF_Quit.
    ASSERT_EQ(TTF_Init(), 0);
    {
        engine::sdl::TextRasterizer r;
        engine::sdl::TextStyle style;
        style.pixelSize = 20;
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        // Measured before a wrap width is set, this gives the natural one-line size. Half of that
        // width then forces at least one break whatever font the machine has.
        r.Measure("one two three four five six", style, w1, h1);
        style.wrapWidth = w1 / 2;
        r.Measure("one two three four five six", style, w2, h2);
        EXPECT_LE(w2, w1 / 2);
        EXPECT_GE(h2, h1 * 2);  // at least two lines
        // Chinese has no spaces and still wraps.
        style.wrapWidth = 60;
        r.Measure("你好世界你好世界", style, w2, h2);
        EXPECT_LE(w2, 60);
        EXPECT_GE(h2, h1 * 2);
        // A full stop never begins a line: where it would, the character before it moves down
        // with it (three lines instead of "あいう" and "。えお"), in kana and in ideographs.
        for (const auto& [line, text] :
             {std::pair{"あいう", "あいう。えお"}, std::pair{"你好世", "你好世。界你"}}) {
            // Each pass first measures the three characters without wrapping, then uses exactly
            // their width as the limit. The full stop is the fourth character and would start line
            // two, so the expected lines are "あい", "う。え" and "お". The reset to 0 matters because
            // the pass before left its own limit in the style.
            int w3 = 0, h3 = 0, wLine = 0, hLine = 0;
            style.wrapWidth = 0;
            r.Measure(line, style, wLine, hLine);
            style.wrapWidth = wLine;
            r.Measure(text, style, w3, h3);
            EXPECT_GE(h3, hLine * 3) << text << ": the line after the break starts with 。";
        }

        // "ا" then "ب": in display order the first letter stands at the right.
        style.wrapWidth = 0;
        SDL_Surface* s = r.Render("ا ب", style);
        ASSERT_NE(s, nullptr);
        SDL_Surface* alif = r.Render("ا", style);
        ASSERT_NE(alif, nullptr);
        // The alif is a tall vertical stroke: the right part of the pair has the taller ink.
        auto inkTop = [](SDL_Surface* surf, int x0, int x1) {
            for (int y = 0; y < surf->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
                for (int x = x0; x < x1; ++x)
                    if ((row[x] >> 24) > 128) return y;
            }
            return surf->h;
        };
        EXPECT_LT(inkTop(s, s->w / 2, s->w), inkTop(s, 0, s->w / 2));
        SDL_FreeSurface(s);
        SDL_FreeSurface(alif);
        EXPECT_EQ(r.Render("   ", style), nullptr);  // blank text has nothing to draw
    }
    TTF_Quit();
}

// A text is rasterised once and again only when it changes; colour changes need no new raster.
TEST(SdlText, TextCacheRasterisesOnlyOnChange) {
    // The variable replaces the content root when it is set; otherwise the root stays as it was.
    if (const char* content = std::getenv("ORVANE_CONTENT"))
        engine::Resources::SetContentRoot(content);
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
        // Scene and renderer live in this block so that they are destroyed, the scene first, while
        // the SDL renderer and the font library still exist.
        engine::sdl::Renderer renderer(sdl);
        engine::Scene scene;
        scene.screen().width = 540;
        scene.screen().height = 960;
        scene.screen().scaleFactor = 0.5f;
        engine::GameObject* canvas = scene.CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = scene.CreateUIObject("Label", canvas->transform());
        go->rectTransform()->sizeDelta = {600, 100};
        auto* text = go->AddComponent<engine::Text>();
        text->set_text("Score 10");
        text->set_fontSize(40);
        // Runs one whole frame and hands back the signature Build computed. Two frames with equal
        // signatures have nothing new to draw, so the comparisons below tell a changed picture
        // from an unchanged one.
        auto frame = [&] {
            scene.Step(1.0 / 60);
            const auto sig = renderer.Build(scene, {0, 0, 540, 960}, {0, 0, 540, 960});
            renderer.Execute();
            return sig;
        };
        const auto first = frame();
        EXPECT_EQ(frame(), first);  // nothing changed: same signature, no new raster
        EXPECT_EQ(renderer.texts().rasterizations(), 1u);
        // The signature must differ, or the new colour would not reach the screen, while the
        // raster count stays at 1 because the colour is applied when the texture is drawn.
        text->color = {1, 0, 0, 1};
        EXPECT_NE(frame(), first);
        EXPECT_EQ(renderer.texts().rasterizations(), 1u);
        text->set_text("Score 20");
        frame();
        EXPECT_EQ(renderer.texts().rasterizations(), 2u);
        // One more frame runs without the label before EndFrame gets the current frame number;
        // after that the cache must hold no entry for it.
        scene.Destroy(go);
        frame();
        renderer.EndFrame(scene.time().frameCount);
        EXPECT_EQ(renderer.texts().size(), 0u);  // a destroyed text's texture is freed
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    TTF_Quit();
}

// Each test gets its own folder with a small script that takes the place of the system's link
// opener. The device starts the script, the script writes down what it was given, and Recorded
// reads that back.
class DesktopDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir =
            std::filesystem::temp_directory_path() / ("orvane_open_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        // A stand-in for xdg-open that writes its argument count and arguments.
        const auto script = dir / "record.sh";
        // The first line written is the number of arguments, then each argument follows on its own
        // line. The file is overwritten on every run, so it holds the latest call alone.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \""
                              << (dir / "args").string() << "\"\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("ORVANE_OPEN_COMMAND", script.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ORVANE_OPEN_COMMAND");
        std::filesystem::remove_all(dir);
    }
    // Gives an empty string when the script has not written its file.
    std::string Recorded() const {
        std::ifstream in(dir / "args");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path dir;
};

TEST_F(DesktopDeviceTest, UrlReachesTheHandlerAsOneArgumentWithoutAShell) {
    engine::sdl::DesktopDevice device;
    // The space, the ampersand, the semicolon and the $(touch ...) all mean something to a shell.
    // Passed through one, the address would be split and the file "pwned" created; passed
    // directly, it arrives as a single argument.
    const std::string url =
        "https://example.test/a b?q=1&r=$(touch " + (dir / "pwned").string() + ");x";
    device.OpenUrl(url);
    // The script runs as a separate process, so its record can be read only after it has ended.
    device.WaitForChildren();
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));

    // Subject and body are percent-encoded: space becomes %20, the ampersand %26 and the line
    // break %0A. A raw ampersand in the subject would read as the start of the next mail field.
    device.OpenMail("help@example.test", "Hi & bye", "Line 1\nLine 2");
    device.WaitForChildren();
    EXPECT_EQ(Recorded(),
              "1\nmailto:help@example.test?subject=Hi%20%26%20bye&body=Line%201%0ALine%202\n");
}

TEST_F(DesktopDeviceTest, OnlyWebAndMailLinksAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case. "--help" would look like an option to the
    // opener, and a line break makes even an https address unacceptable.
    const Case cases[] = {
        {"https://example.test", true},     {"HTTP://example.test", true},
        {"mailto:a@b.test", true},          {"--help", false},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false},
        {"https://a.test/\nrm -rf", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(engine::sdl::DesktopDevice::IsOpenableUrl(c.url), c.opened);
    }
    engine::sdl::DesktopDevice device;
    // OpenUrl has to apply the same check itself: a refused address leaves no child process to
    // wait for.
    device.OpenUrl("--help");
    EXPECT_EQ(device.pendingChildren(), 0u);
}

TEST(SdlDesktopDevice, LanguageComesFromTheLocaleEnvironment) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    // LANGUAGE wins over LC_ALL, and LC_ALL over LANG. LANGUAGE may be a list, of which the first
    // entry counts: "pt_BR:en" gives "pt_BR". The plain "C" locale names no language and falls
    // back to en_US, as an empty environment does.
    const Case cases[] = {
        {nullptr, nullptr, "fr_FR.UTF-8", "fr_FR.UTF-8"},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"},
        {"pt_BR:en", "de_DE.UTF-8", nullptr, "pt_BR"},
        {nullptr, "C", nullptr, "en_US"},
        {nullptr, nullptr, nullptr, "en_US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // LC_MESSAGES is no part of the cases, so a value from the machine running the test must
        // not influence them.
        unsetenv("LC_MESSAGES");
        // A null entry removes the variable, so nothing is carried over from the case before.
        c.language ? setenv("LANGUAGE", c.language, 1) : unsetenv("LANGUAGE");
        c.lcAll ? setenv("LC_ALL", c.lcAll, 1) : unsetenv("LC_ALL");
        c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
        EXPECT_EQ(engine::sdl::DesktopDevice::LocaleFromEnvironment(), c.expected);
    }
    setenv("LANG", "fr_FR.UTF-8", 1);
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    engine::sdl::DesktopDevice device;
    EXPECT_EQ(device.Language(), engine::Device::LanguageNameFromLocale("fr_FR.UTF-8"));
    const engine::DateTime now = device.Now();
    EXPECT_GE(now.year, 2024);
}

TEST(SdlAudio, ChannelsPlayStopAndSurviveMissingClips) {
    // The dummy driver lets the device open on a machine without sound hardware. It must be chosen
    // before Open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (const char* content = std::getenv("ORVANE_CONTENT"))
        engine::Resources::SetContentRoot(content);
    engine::sdl::SdlAudio audio;
    const engine::AudioChannel music = audio.CreateChannel();
    const engine::AudioChannel effects = audio.CreateChannel();
    const engine::AudioChannel stopped = audio.CreateChannel();
    // Before the device opens: the music loop waits for it, a one-shot and a stopped loop do not.
    audio.Play(music, "sounds/BGMusicMain.wav", true);
    audio.PlayOneShot(effects, "sounds/blockPick.wav", 1);
    audio.Play(stopped, "sounds/BGMusicMain.wav", true);
    audio.Stop(stopped);
    // A loop that is waiting for the device does not count as playing yet.
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Open();
    ASSERT_TRUE(audio.isOpen());
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(effects));
    EXPECT_FALSE(audio.IsPlaying(stopped));
    EXPECT_FALSE(audio.IsPlaying(effects));
    // With the device open, the same call that was dropped earlier starts at once.
    audio.PlayOneShot(effects, "sounds/blockPick.wav", 0.5f);
    EXPECT_TRUE(audio.IsPlaying(effects));
    audio.Pause(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Resume(music);
    EXPECT_TRUE(audio.IsPlaying(music));
    audio.Stop(effects);
    EXPECT_FALSE(audio.IsPlaying(effects));
    EXPECT_TRUE(audio.IsPlaying(music));  // other channels play on
    // The channel was stopped just before, so a clip that cannot be found must leave it silent.
    audio.Play(effects, "sounds/no-such-clip.wav", false);
    EXPECT_FALSE(audio.IsPlaying(effects));
    audio.SetVolume(music, 7);  // clamped, no crash
    audio.DestroyChannel(music);
    // A destroyed channel's number may still be asked about and reports that nothing plays.
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Play(12345, "sounds/blockPick.wav", false);  // unknown channel: ignored
}

}  // namespace
