// The demo scene: every drawing component once, a button that reacts and a scroll view.
#include "platform/sdl/DemoScene.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LineEffect.h"
#include "platform/ParticleSystem.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Time.h"

#include <fmt/format.h>

namespace engine::sdl {

// Fills a scene with sample sprites, panels, fills, texts, a bolt, a button and a scroll list,
// using small helpers that create a rectangle and put an image or text on it. The widgets needed
// later are stored in the caller's DemoScene. A click on the button goes through its listener to a
// counter component, which changes those widgets and starts a routine that animates them for about
// a second. The counter keeps the DemoScene's address, so that object must stay in place for as
// long as the button can be clicked.
const std::vector<std::string> kScriptSamples = {
    "English: The quick brown fox jumps", "Русский: Съешь же ещё этих булок",
    "Ελληνικά: Γειά σου Κόσμε",           "العربية: مرحبا بالعالم",
    "हिन्दी: नमस्ते दुनिया, क्षत्रिय",          "中文：你好，世界",
    "日本語：こんにちは、世界",           "한국어: 안녕하세요 세계",
};

namespace {

// The image and text helpers both build on this one. Size is stored as sizeDelta, so it is the
// real size only while the anchors coincide; once they are spread, as for the list rows, it is a
// difference from the parent's size.
RectTransform* DemoRect(Scene& scene, const char* name, Transform* parent, Vector2 pos,
                        Vector2 size) {
    GameObject* go = scene.CreateUIObject(name, parent);
    RectTransform* rt = go->rectTransform();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

// Callers pass a null sprite for the plain background, bars and rows, whose look then rests on the
// colour.
Image* DemoImage(Scene& scene, const char* name, Transform* parent, Vector2 pos, Vector2 size,
                 SpriteHandle sprite, Color color = Color::white()) {
    RectTransform* rt = DemoRect(scene, name, parent, pos, size);
    Image* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

Text* DemoText(Scene& scene, const char* name, Transform* parent, Vector2 pos, Vector2 size,
               const std::string& s, int fontSize, TextAnchor anchor,
               Color color = Color::white()) {
    RectTransform* rt = DemoRect(scene, name, parent, pos, size);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->set_text(s);
    t->set_fontSize(fontSize);
    t->set_alignment(anchor);
    t->color = color;
    // Labels take no pointer hits, so a tap on the button's text is left to the button image
    // beneath it.
    t->raycastTarget = false;
    return t;
}

// Button feedback: the radial fill sweeps once and the bolt flickers for a moment.
Routine DemoCelebrate(Image* radial, LineEffect* bolt) {
    // Held through Ref and tested again at each use, since either object may go away while the
    // routine is suspended between frames.
    Ref<Image> fill(radial);
    Ref<LineEffect> line(bolt);
    if (line) line->refreshInterval = 0.05f;
    const float start = Time::time();
    while (Time::time() - start < 1.0f) {
        // The sweep lasts one second, so 0.25 s after the start the fill is 0.25.
        if (fill) fill->set_fillAmount((Time::time() - start) / 1.0f);
        co_await NextFrame{};
    }
    // The last step of the loop stops just short of 1; this puts back the amount BuildDemoScene
    // gave the disc.
    if (fill) fill->set_fillAmount(0.7f);
    // An interval this long holds the bolt still again, as it was before the click.
    if (line) line->refreshInterval = 1e9f;
}

// A component on the button's own object, which lets it start the routine. `demo` has to be set
// before the first Count, which uses it untested.
class DemoClickCounter : public Behaviour {
public:
    DemoScene* demo = nullptr;
    void Count() {
        ++demo->clicks;
        // The label, button and sparks are each looked up and tested, so a widget that is gone is
        // skipped while the click still counts.
        if (Text* label = demo->buttonLabel.get())
            label->set_text(
                fmt::format("Clicked {} time{}", demo->clicks, demo->clicks == 1 ? "" : "s"));
        // Odd counts turn the button orange and even ones return it to the blue it was built with.
        if (Button* b = demo->button.get())
            if (auto* img = b->GetComponent<Image>())
                img->color =
                    demo->clicks % 2 ? Color{0.95f, 0.55f, 0.15f, 1} : Color{0.25f, 0.5f, 0.95f, 1};
        if (ParticleSystem* ps = demo->sparks.get()) ps->Emit(40);
        StartCoroutine(DemoCelebrate(demo->radial.get(), demo->bolt.get()));
    }
};

}  // namespace

// Expects a fresh `out`: the script lines are appended to its list, while the other members are
// overwritten.
void BuildDemoScene(Scene& scene, DemoScene& out) {
    Scene::BuildScope build(scene);
    EventSystem::Install(scene);

    GameObject* canvasGo = scene.CreateUIObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    auto* scaler = canvasGo->AddComponent<CanvasScaler>();
    // The positions below are meant for this size and run both ways from the middle, so the title
    // at y 880 sits near the top edge at 960.
    scaler->referenceResolution = {1080, 1920};
    Transform* root = canvasGo->transform();

    const SpriteHandle block = Sprite::Load("demo/block.png");
    const SpriteHandle star = Sprite::Load("demo/star.svg");
    const SpriteHandle disc = Sprite::Load("demo/disc.svg");
    // Works on a copy, so the border set next belongs to the newly registered sprite and not to
    // the loaded one.
    Sprite panelDesc = *Sprite::Load("demo/panel.svg");
    panelDesc.border = {30, 30, 30, 30};
    const SpriteHandle panel = Sprite::Register(panelDesc);

    Image* bg = DemoImage(scene, "Background", root, {}, {}, nullptr, {0.12f, 0.14f, 0.2f, 1});
    // Stretching takes the size from the parent, which is why position and size were left empty.
    bg->rectTransform()->StretchToParent();
    bg->raycastTarget = false;

    DemoText(scene, "Title", root, {0, 880}, {1000, 90}, "Orvane engine demo", 60,
             TextAnchor::MiddleCenter);

    // Sprites: PNG tinted, grayscale, rotated SVG, a missing file.
    const Color tints[] = {{0.9f, 0.2f, 0.2f, 1},
                           {0.2f, 0.8f, 0.3f, 1},
                           {0.25f, 0.45f, 0.95f, 1},
                           {0.95f, 0.8f, 0.2f, 1}};
    // Centres fall at x -420, -280, -140 and 0; with blocks 110 wide, that leaves gaps of 30.
    for (int i = 0; i < 4; ++i)
        DemoImage(scene, "Block", root, {-420.0f + 140.0f * i, 760}, {110, 110}, block, tints[i]);
    Image* gray = DemoImage(scene, "GrayBlock", root, demo::kGrayBlock, {110, 110}, block,
                            {0.95f, 0.5f, 0.1f, 1});
    gray->SetFloat("_GrayscaleAmount", 1);
    Image* starImg = DemoImage(scene, "Star", root, demo::kStar, {130, 130}, star);
    starImg->rectTransform()->set_localEulerAngles({0, 0, 20});
    DemoImage(scene, "Missing", root, demo::kMissing, {100, 100}, Sprite::Load("demo/missing.png"));

    // Nine-sliced panels, one inside a half-transparent group.
    Image* sliced = DemoImage(scene, "Sliced", root, demo::kSlicedPanel, {460, 200}, panel,
                              {0.85f, 0.9f, 1, 1});
    sliced->type = Image::Type::Sliced;
    DemoText(scene, "SlicedLabel", sliced->transform(), {}, {420, 160}, "Nine-sliced panel", 40,
             TextAnchor::MiddleCenter, {0.1f, 0.12f, 0.2f, 1});
    Image* faded =
        DemoImage(scene, "Faded", root, demo::kFadedPanel, {460, 200}, panel, {0.85f, 0.9f, 1, 1});
    faded->type = Image::Type::Sliced;
    // The group sits on the panel and the label is the panel's child, so the half opacity covers
    // both.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    DemoText(scene, "FadedLabel", faded->transform(), {}, {420, 160}, "Group at half opacity", 40,
             TextAnchor::MiddleCenter, {0.1f, 0.12f, 0.2f, 1});

    // Filled images.
    DemoImage(scene, "BarBack", root, demo::kHorizontalBar, {420, 50}, nullptr,
              {0.3f, 0.32f, 0.38f, 1});
    Image* hbar = DemoImage(scene, "BarFill", root, demo::kHorizontalBar, {420, 50}, nullptr,
                            {0.3f, 0.85f, 0.4f, 1});
    hbar->type = Image::Type::Filled;
    hbar->fillMethod = Image::FillMethod::Horizontal;
    hbar->fillOrigin = Image::OriginLeft;
    // The fill has the same rectangle as the bar behind it and is created after it; 0.65 of 420
    // shows 273 units from the left.
    hbar->set_fillAmount(0.65f);
    DemoImage(scene, "VBack", root, demo::kVerticalBar, {60, 200}, nullptr,
              {0.3f, 0.32f, 0.38f, 1});
    Image* vbar = DemoImage(scene, "VFill", root, demo::kVerticalBar, {60, 200}, block,
                            {0.95f, 0.75f, 0.2f, 1});
    vbar->type = Image::Type::Filled;
    vbar->fillMethod = Image::FillMethod::Vertical;
    vbar->fillOrigin = Image::OriginBottom;
    // 0.4 of the height of 200 shows the lowest 80 units.
    vbar->set_fillAmount(0.4f);
    Image* radial = DemoImage(scene, "Radial360", root, demo::kRadial360, {160, 160}, disc);
    radial->type = Image::Type::Filled;
    radial->fillMethod = Image::FillMethod::Radial360;
    radial->fillOrigin = 0;
    // Covers 252 of 360 degrees. DemoCelebrate ends on this same amount, so change both together.
    radial->set_fillAmount(0.7f);
    Image* quarter =
        DemoImage(scene, "Radial90", root, demo::kRadial90, {160, 160}, disc, {1, 0.6f, 0.8f, 1});
    quarter->type = Image::Type::Filled;
    quarter->fillMethod = Image::FillMethod::Radial90;
    quarter->fillOrigin = 0;
    // Half of a quarter turn, which is 45 degrees.
    quarter->set_fillAmount(0.5f);

    // One line per script; Arabic is right-aligned as its readers expect.
    for (std::size_t i = 0; i < kScriptSamples.size(); ++i) {
        // The half line centres each text in its own row: the first lies 0.5 lines below
        // kScriptTop, the third 2.5.
        const float y = demo::kScriptTop - demo::kScriptLine * (static_cast<float>(i) + 0.5f);
        // Index 3 is the Arabic entry of kScriptSamples, so reordering that list means changing
        // this number.
        const TextAnchor anchor = i == 3 ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
        out.scriptLines.push_back(DemoText(scene, "Script", root, {0, y}, {960, demo::kScriptLine},
                                           kScriptSamples[i], 44, anchor));
    }
    Text* wrapped = DemoText(scene, "Wrapped", root, {0, -420}, {900, 110},
                             "Long texts wrap inside their rectangle and keep their alignment, "
                             "here centred on two lines.",
                             34, TextAnchor::MiddleCenter, {0.8f, 0.85f, 0.95f, 1});
    wrapped->set_lineSpacing(1.0f);

    // The button, its sparks and a bolt beside it.
    Image* buttonImg =
        DemoImage(scene, "Button", root, demo::kButton, {440, 120}, panel, {0.25f, 0.5f, 0.95f, 1});
    buttonImg->type = Image::Type::Sliced;
    Button* button = buttonImg->gameObject()->AddComponent<Button>();
    out.button = button;
    out.buttonLabel = DemoText(scene, "Label", buttonImg->transform(), {}, {400, 100}, "Tap me", 46,
                               TextAnchor::MiddleCenter);
    out.radial = radial;
    auto* counter = buttonImg->gameObject()->AddComponent<DemoClickCounter>();
    // Set before the listener is added, so no click can reach the counter without it.
    counter->demo = &out;
    // The lambda holds a plain pointer to the counter, which lives on the same object as the
    // button.
    button->onClick.Add(counter, [counter] { counter->Count(); });

    RectTransform* sparksRt = DemoRect(scene, "Sparks", root, demo::kButton, {10, 10});
    auto* sparks = sparksRt->gameObject()->AddComponent<ParticleSystem>();
    // With no play on awake, no loop and a rate of 0, the sparks come from the counter's Emit(40).
    sparks->playOnAwake = false;
    sparks->loop = false;
    sparks->rateOverTime = 0;
    sparks->startSpeed = 420;
    sparks->startSpeedRandom = 160;
    sparks->startSize = 22;
    sparks->startLifetime = 0.7f;
    sparks->startColor = {1, 0.85f, 0.3f, 1};
    sparks->gravity = {0, -600};
    sparks->simulationSpace = ParticleSystem::SimulationSpace::World;
    out.sparks = sparks;

    RectTransform* boltA = DemoRect(scene, "BoltA", root, {-470, -600}, {20, 20});
    RectTransform* boltB = DemoRect(scene, "BoltB", root, {-260, -560}, {20, 20});
    // The dots are children of the two end points with no offset, so they mark the bolt's ends
    // wherever those are moved.
    DemoImage(scene, "BoltADot", boltA, {}, {26, 26}, disc);
    DemoImage(scene, "BoltBDot", boltB, {}, {26, 26}, disc);
    auto* bolt = boltA->gameObject()->AddComponent<LineEffect>();
    bolt->start = boltA;
    bolt->end = boltB;
    bolt->width = 14;
    bolt->jitter = 18;
    bolt->segments = 7;
    bolt->color = {0.55f, 0.8f, 1, 1};
    bolt->refreshInterval = 1e9f;  // still until the button makes it flicker
    out.bolt = bolt;

    // A scroll view: a masked viewport with a list taller than itself.
    Image* viewport = DemoImage(scene, "ScrollView", root, demo::kScrollView, {900, 240}, nullptr,
                                {0.18f, 0.2f, 0.27f, 1});
    viewport->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Ten rows of 80 make the list 800 high in a viewport of 240, leaving 560 to scroll. The width
    // of 0 is a difference from the parent, so with the anchors set below the list is as wide as
    // the viewport.
    RectTransform* content = DemoRect(scene, "Content", viewport->transform(), {}, {0, 10 * 80.0f});
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    // With the anchors on the viewport's top edge and the pivot on its own, position 0 shows the
    // list from its first row.
    content->pivot = {0.5f, 1};
    for (int i = 0; i < 10; ++i) {
        // Row centres lie at -40, -120 and so on to -760; at 72 high, neighbours are 8 apart and
        // the last ends at -796, inside the 800.
        Image* row =
            DemoImage(scene, "Row", content, {0, -40.0f - 80.0f * i}, {0, 72}, nullptr,
                      i % 2 ? Color{0.24f, 0.27f, 0.36f, 1} : Color{0.3f, 0.34f, 0.45f, 1});
        row->rectTransform()->anchorMin = {0, 1};
        row->rectTransform()->anchorMax = {1, 1};
        // Now that the anchors span the list, -20 makes the row 20 narrower than it: 880 in a
        // viewport of 900. The width of 0 given at creation would have filled it from edge to
        // edge.
        row->rectTransform()->sizeDelta = {-20, 72};
        // Four tints serve ten rows by starting over, so the fifth row has the colour of the
        // first.
        DemoImage(scene, "RowBlock", row->transform(), {-400, 0}, {52, 52}, block, tints[i % 4]);
        DemoText(scene, "RowText", row->transform(), {40, 0}, {700, 72},
                 fmt::format("Row {} of the scroll view: drag me", i + 1), 34,
                 TextAnchor::MiddleLeft);
    }
    scroll->content = content;
    scroll->viewport = viewport->rectTransform();
    out.scroll = scroll;
}

}  // namespace engine::sdl
