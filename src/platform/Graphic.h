// Graphic: the base of UI drawables (colour, raycast target, material parameters, effective alpha).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named float parameters of a drawable's material (the game uses "_GrayscaleAmount", 0..1).
// Each drawable owns its own table: setting a value never changes another drawable.
class MaterialProperties {
public:
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const;
    // Bumped on every change, so a renderer re-uploads parameters only when needed.
    std::uint32_t version() const { return m_version; }
    const std::vector<std::pair<std::string, float>>& floats() const { return m_floats; }

private:
    std::vector<std::pair<std::string, float>> m_floats;  // few entries: a linear scan is fastest
    std::uint32_t m_version = 0;
};

class Graphic : public Behaviour {
public:
    Color color = Color::white();  // authored/tweened colour
    // Multiplied into `color` when drawing. Selectable colour transitions write it, so they never
    // fight a tween that animates `color`.
    Color tint = Color::white();
    bool raycastTarget = true;  // false: pointer raycasts pass through this graphic
    MaterialProperties material;

    void SetFloat(std::string_view name, float value) { material.SetFloat(name, value); }
    float GetFloat(std::string_view name, float fallback = 0) const {
        return material.GetFloat(name, fallback);
    }

    // What a renderer draws: color x tint, with alpha also multiplied by the parent CanvasGroups.
    float GetInheritedAlpha() const;
    Color effectiveColor() const;

    // Pointer hit test in world (= canvas) units against this graphic's rectangle; false without
    // a RectTransform. Subclasses may narrow it.
    virtual bool Raycast(Vector2 worldPoint) const;
};

}  // namespace engine
