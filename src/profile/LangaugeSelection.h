// The language screen: one entry per usable language, built when the screen starts.
#pragma once

#include "platform/Component.h"

#include <functional>
#include <string>

namespace engine {
class Transform;
}

namespace Orvane::Localization {

class LangaugeSelection : public engine::Behaviour {
public:
    std::string languageButtonTemplate;  // template of a LanguageButton entry
    engine::Transform* languageListContent = nullptr;
    // Filled by the screen controller; empty hides this screen's object.
    std::function<void()> close;

    void OnCloseButtonPressed();

protected:
    void Start() override;
};

}  // namespace Orvane::Localization
