// Theme colours and sprites on images, sprite renderers and texts; the tag component lifecycle.
#include "profile/ThemeManagerExtentions.h"

#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "profile/ThemeManager.h"

#include <vector>

namespace Orvane {

namespace {

// The manager, only while tagged elements follow the theme.
const ThemeManager* ThemingManager() {
    const ThemeManager* m = ThemeManager::InstanceIfExists();
    return m && m->UIThemeEnabled ? m : nullptr;
}

// No value means the element is left as it is. An empty tag is turned away before the lookup, so
// an element without a tag logs no missing-tag warning.
std::optional<engine::Color> ThemedColor(std::string_view tag) {
    const ThemeManager* m = ThemingManager();
    if (!m || tag.empty()) return std::nullopt;
    return m->TryGetThemeColorWithTag(tag);
}

engine::SpriteHandle ThemedSprite(std::string_view tag) {
    const ThemeManager* m = ThemingManager();
    if (!m || tag.empty()) return nullptr;
    return m->GetThemeSpriteWithTag(tag);
}

}  // namespace

void ThemeManagerExtentions::SetColorWithThemeId(engine::Image* target, std::string_view colorTag) {
    if (!target) return;
    if (auto c = ThemedColor(colorTag)) target->color = *c;
}

void ThemeManagerExtentions::SetColorWithThemeId(engine::SpriteRenderer* target,
                                                 std::string_view colorTag) {
    if (!target) return;
    if (auto c = ThemedColor(colorTag)) target->color = *c;
}

void ThemeManagerExtentions::SetColorWithThemeId(engine::Text* target, std::string_view colorTag) {
    if (!target) return;
    if (auto c = ThemedColor(colorTag)) target->color = *c;
}

void ThemeManagerExtentions::SetSpriteWithThemeId(engine::Image* target,
                                                  std::string_view spriteTag) {
    if (!target) return;
    if (auto s = ThemedSprite(spriteTag)) target->sprite = std::move(s);
}

void ThemeManagerExtentions::SetSpriteWithThemeId(engine::SpriteRenderer* target,
                                                  std::string_view spriteTag) {
    if (!target) return;
    if (auto s = ThemedSprite(spriteTag)) target->sprite = std::move(s);
}

// Before the manager has initialised nothing is applied or remembered; a tag that woke early is
// caught by ApplyEnabledTags at initialisation if enabled, or by its next OnEnable.
void ThemeTagBehaviour::Apply() {
    const ThemeManager* m = ThemeManager::InstanceIfExists();
    if (m && m->hasInitialised) ApplyAndRemember();
}

void ThemeTagBehaviour::ApplyAndRemember() {
    ApplyTag();
    // Read after ApplyTag, so it records what the element really holds, even when the theme lacks
    // the tag and nothing changed. Such a tag is then not looked up again at every show.
    ThemedLook look = Look();
    applied_ = true;
    appliedGeneration_ = ThemeManager::Generation();
    appliedTarget_ = look.target;
    // Copied, as look.tag is only a view of the subclass's string, which may be changed later; a
    // stored view could not reveal that change.
    appliedTag_.assign(look.tag);
    appliedSprite_ = std::move(look.sprite);
    appliedColor_ = look.color;
}

bool ThemeTagBehaviour::StillApplied() const {
    // A tag applied at generation 2 and hidden during a switch to 3 fails here and is applied
    // again when shown. At an equal generation the element itself is compared, which catches a new
    // tag, a new target or a look changed by other code.
    if (!applied_ || appliedGeneration_ != ThemeManager::Generation()) return false;
    const ThemedLook look = Look();
    return look.target == appliedTarget_ && look.tag == appliedTag_ &&
           look.sprite == appliedSprite_ && look.color == appliedColor_;
}

namespace {
// Holds plain pointers and owns nothing: a component enters in Awake and has to leave in
// OnDestroy, or ApplyEnabledTags would call a destroyed object.
std::vector<ThemeTagBehaviour*>& AwakeTags() {
    static std::vector<ThemeTagBehaviour*> tags;
    return tags;
}
}  // namespace

void ThemeTagBehaviour::ApplyEnabledTags() {
    std::vector<ThemeTagBehaviour*>& tags = AwakeTags();
    // Indexed: applying a tag builds nothing, but the list must not be walked by iterators if
    // it ever does.
    for (std::size_t i = 0; i < tags.size(); ++i)
        if (tags[i]->isActiveAndEnabled()) tags[i]->ApplyAndRemember();
}

void ThemeTagBehaviour::Awake() {
    std::vector<ThemeTagBehaviour*>& tags = AwakeTags();
    // Taken before push_back, so it is the index this component is about to fill.
    listed_ = tags.size();
    tags.push_back(this);
    // The element must be found before Apply, since applying to a null target does nothing.
    TakeTarget();
    Apply();
}

void ThemeTagBehaviour::OnEnable() {
    if (!StillApplied()) Apply();
}

void ThemeTagBehaviour::OnDestroy() {
    std::vector<ThemeTagBehaviour*>& tags = AwakeTags();
    // A component that never awoke still has kNotListed, the largest size_t, so the first test
    // stops it before the list is indexed.
    if (listed_ >= tags.size() || tags[listed_] != this) return;
    // The last entry fills the gap, so removal needs no search or shifting, but order is not kept:
    // removing B from A, B, C, D gives A, D, C, and D's index becomes 1. When this is the last
    // entry it is written onto itself, and listed_ is cleared at the end.
    tags[listed_] = tags.back();
    tags[listed_]->listed_ = listed_;
    tags.pop_back();
    listed_ = kNotListed;
}

}  // namespace Orvane
