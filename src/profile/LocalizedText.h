// Text components that show the tagged text of the current language and follow language changes.
#pragma once

#include "platform/Component.h"
#include "profile/LocalizationSettings.h"

#include <string>

namespace engine {
class Text;
}

namespace Orvane::Localization {

// Replaces the authored (English) text once the language differs from it.
class LocalizedText : public engine::Behaviour {
public:
    std::string txtTag;
    engine::Text* thisText = nullptr;  // taken from this object when created

    void Localize();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Always shows the tagged text with the placeholders filled, English included.
class LocalizedTextFormatted : public engine::Behaviour {
public:
    std::string txtTag;
    std::string formattedValue1;
    std::string formattedValue2;
    engine::Text* thisText = nullptr;

    void Localize();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Orvane::Localization
