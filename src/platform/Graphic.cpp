// Graphic: material parameters, effective colour and the rectangle hit test.
#include "platform/Graphic.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace engine {

void MaterialProperties::SetFloat(std::string_view name, float value) {
    for (auto& [k, v] : m_floats) {
        if (k == name) {
            // Writing an equal value leaves the version alone, so a repeated set costs no upload.
            // NaN never equals itself, so setting it again still counts as a change.
            if (v != value) {
                v = value;
                ++m_version;
            }
            return;
        }
    }
    // A new name counts as a change whatever its value, even 0.
    m_floats.emplace_back(std::string(name), value);
    ++m_version;
}

float MaterialProperties::GetFloat(std::string_view name, float fallback) const {
    for (const auto& [k, v] : m_floats)
        if (k == name) return v;
    return fallback;
}

bool MaterialProperties::HasFloat(std::string_view name) const {
    for (const auto& kv : m_floats)
        if (kv.first == name) return true;
    return false;
}

float Graphic::GetInheritedAlpha() const { return CanvasGroup::GroupAlpha(gameObject()); }

// Group alpha scales only the alpha channel: color.a 0.5, tint.a 0.5 and inherited 0.5 give 0.125,
// while the red, green and blue products stay as they are.
Color Graphic::effectiveColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b,
            color.a * tint.a * GetInheritedAlpha()};
}

bool Graphic::Raycast(Vector2 worldPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsWorldPoint(worldPoint);
}

}  // namespace engine
