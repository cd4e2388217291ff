// Reading theme records and looking up their tags.
#include "profile/UITheme.h"

#include <nlohmann/json.hpp>

#include "data/RecordReader.h"
#include "platform/Resources.h"
#include "platform/SettingsRecord.h"

namespace Orvane {

namespace {

// The record as authored, before colours are parsed and sprites are loaded.
struct ThemeColorTagRecord {
    std::string tagName;
    std::string tagColor;
};
struct ThemeSpriteTagRecord {
    std::string tagName;
    std::string tagSprite;
    // Either empty, meaning no nine-slice, or four values in the order left, bottom, right, top.
    // ReadUITheme indexes 0 to 3 on the strength of the size check in ReadFields.
    std::vector<float> border;
};
struct ThemeRecordFields {
    std::vector<ThemeColorTagRecord> colorTags;
    std::vector<ThemeSpriteTagRecord> spriteTags;
};

void ReadFields(RecordReader& r, ThemeColorTagRecord& t) {
    r.Field("tagName", t.tagName);
    r.Field("tagColor", t.tagColor);
    // The parsed colour is dropped here. The check matters because ReadUITheme later parses the
    // same text again and dereferences the result without testing it.
    if (!ParseThemeColor(t.tagColor))
        r.FailField("tagColor",
                    "expected \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + t.tagColor + "\"");
    if (t.tagName.empty()) r.FailField("tagName", "is empty");
}

void ReadFields(RecordReader& r, ThemeSpriteTagRecord& t) {
    r.Field("tagName", t.tagName);
    r.Field("tagSprite", t.tagSprite);
    r.Field("border", t.border);
    if (t.tagName.empty()) r.FailField("tagName", "is empty");
    if (t.tagSprite.empty()) r.FailField("tagSprite", "is empty");
    if (!t.border.empty() && t.border.size() != 4)
        r.FailField("border", "expected [left, bottom, right, top]");
    for (float b : t.border)
        if (b < 0) r.FailField("border", "a border cannot be negative");
}

void ReadFields(RecordReader& r, ThemeRecordFields& t) {
    r.Field("colorTags", t.colorTags);
    r.Field("spriteTags", t.spriteTags);
}

int ThemeHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Fills the mutable `loaded` on first use, so a theme shared as const can still cache its sprites.
// A tag with neither a handle nor a path returns the empty handle.
const engine::SpriteHandle& SpriteThemeTag::sprite() const {
    if (loaded || path.empty()) return loaded;
    engine::SpriteHandle s = engine::Sprite::Load(path);
    // A copy is made only when the record's border differs from the sprite's own. The copy is
    // changed and registered, so the sprite that Load returned keeps its border.
    if (border && s && !(*border == s->border)) {
        // Frames and buttons stretch: the record knows where their corners end.
        engine::Sprite sliced = *s;
        sliced.border = *border;
        s = engine::Sprite::Register(sliced);
    }
    loaded = std::move(s);
    return loaded;
}

const SpriteThemeTag* UITheme::FindSprite(std::string_view tagName) const {
    for (const auto& t : spriteTags)
        if (t.tagName == tagName) return &t;
    return nullptr;
}

const ColorThemeTag* UITheme::FindColor(std::string_view tagName) const {
    for (const auto& t : colorTags)
        if (t.tagName == tagName) return &t;
    return nullptr;
}

std::optional<engine::Color> ParseThemeColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // For "#FF8000" (7 characters) i runs from 0 to 2 and reads the pairs at 1, 3 and 5, giving 1,
    // 128/255 (about 0.502) and 0, while alpha keeps its preset 1. With 9 characters i = 3 also
    // reads the pair at 7 as alpha.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = ThemeHexDigit(text[1 + i * 2]);
        const int lo = ThemeHexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

UITheme ReadUITheme(const nlohmann::json& record, const std::string& file) {
    const auto fields = RecordReader::ReadRecord<ThemeRecordFields>(record, file, "");
    UITheme theme;
    theme.colorTags.reserve(fields.colorTags.size());
    for (const auto& c : fields.colorTags)
        theme.colorTags.push_back({c.tagName, *ParseThemeColor(c.tagColor)});
    theme.spriteTags.reserve(fields.spriteTags.size());
    for (const auto& s : fields.spriteTags) {
        SpriteThemeTag tag{s.tagName, nullptr, s.tagSprite, std::nullopt};
        if (!s.border.empty())
            tag.border = engine::SpriteBorder{s.border[0], s.border[1], s.border[2], s.border[3]};
        theme.spriteTags.push_back(std::move(tag));
    }
    return theme;
}

UIThemeResult LoadUITheme(std::string_view name) {
    const std::string file = "settings/" + std::string(name) + ".json";
    auto loaded = engine::Resources::TryLoadSettings(name);
    // A settings file that does not load and a record that ReadUITheme rejects by throwing both
    // end as a null value with a text, so callers test `value` instead of catching.
    if (!loaded) return {nullptr, loaded.error};
    try {
        return {std::make_shared<const UITheme>(ReadUITheme(*loaded.value, file)), {}};
    } catch (const std::exception& e) {
        return {nullptr, e.what()};
    }
}

}  // namespace Orvane
