// The localised text components.
#include "profile/LocalizedText.h"

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "profile/LocalizationExtentions.h"
#include "profile/LocalizationManager.h"

namespace Orvane::Localization {

namespace {

template <class Component>
void SubscribeLocalizedText(Component* self) {
    LocalizationManager::OnLocalizationInitializedEvent.Add(
        self, [self](const LocalizedLanguage&, bool supported) {
            if (supported) self->Localize();
        });
    LocalizationManager::OnLanguageChangedEvent.Add(
        self, [self](const LocalizedLanguage&) { self->Localize(); });
}

void UnsubscribeLocalizedText(const void* self) {
    LocalizationManager::OnLocalizationInitializedEvent.Remove(self);
    LocalizationManager::OnLanguageChangedEvent.Remove(self);
}

}  // namespace

void LocalizedText::Awake() {
    if (!thisText) thisText = GetComponent<engine::Text>();
    if (!thisText) set_enabled(false);
}

void LocalizedText::OnEnable() {
    SubscribeLocalizedText(this);
    Localize();
}

void LocalizedText::OnDisable() { UnsubscribeLocalizedText(this); }

// Texts never create the manager: one built before it waits for its initialisation event.
void LocalizedText::Localize() {
    LocalizationManager* manager = LocalizationManager::InstanceIfExists();
    if (!thisText || !manager || !manager->hasLanguageChanged) return;
    LocalizationExtentions::SetTextWithTag(thisText, txtTag);
}

void LocalizedTextFormatted::Awake() {
    if (!thisText) thisText = GetComponent<engine::Text>();
    if (!thisText) set_enabled(false);
}

void LocalizedTextFormatted::OnEnable() {
    SubscribeLocalizedText(this);
    Localize();
}

void LocalizedTextFormatted::OnDisable() { UnsubscribeLocalizedText(this); }

void LocalizedTextFormatted::Localize() {
    LocalizationManager* manager = LocalizationManager::InstanceIfExists();
    // Without a table (before the language is chosen, or with localisation off) the authored
    // text stays instead of turning empty.
    if (!thisText || !manager || !manager->HasLoadedTable()) return;
    LocalizationExtentions::SetFormattedTextWithTag(thisText, txtTag, formattedValue1,
                                                    formattedValue2);
}

}  // namespace Orvane::Localization
