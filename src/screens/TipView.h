// A tip bubble placed by anchor and position, hidden again after its duration.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Orvane {

class TipView : public engine::Behaviour {
public:
    engine::RectTransform* tipContent = nullptr;
    engine::Text* txtTip = nullptr;

    // duration 0: stays until hidden.
    void ShowTipAtPosition(engine::Vector2 position, engine::Vector2 anchor, const std::string& text,
                           float duration = 0);
    void HideTip();
    // The tip's text by tag: shown in the current language, and again when the language is
    // chosen (the first 0.1 s) or changed while the tip shows.
    void SetTextId(const std::string& textId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_textId;
};

}  // namespace Orvane
