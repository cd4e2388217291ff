// One entry of the language list: the language's name, a check mark on the current one, and a
// press that switches to it.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "profile/LocalizationSettings.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Orvane::Localization {

class LanguageButton : public engine::Behaviour {
public:
    LocalizedLanguage currentButtonLanaguage;
    engine::Text* txtLangaugeName = nullptr;
    engine::GameObject* imgCheckMark = nullptr;
    bool isActiveLangauge = false;
    engine::Button* thisButton = nullptr;  // taken from this object when not assigned

    void SetLanaguage(const LocalizedLanguage& language, bool isActive);
    void OnLanguageButtonPressed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnLanguageChanged(const LocalizedLanguage& language);
    void ShowActive(bool active);
    engine::Ref<engine::Button> m_subscribedButton;
};

}  // namespace Orvane::Localization
