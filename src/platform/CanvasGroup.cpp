// CanvasGroup chains: alpha multiplies and the switches AND up to the first group that ignores
// its parents.
#include "platform/CanvasGroup.h"

#include "platform/GameObject.h"

namespace engine {
namespace {

// Walks from an object up through its parents, handing each enabled group to a callback that folds
// it into one result. All three queries share this walk and start from the neutral value, so a
// null object or a chain without groups gives alpha 1 and true.
template <class Fn>
void ForEachEffectiveGroup(const GameObject* go, Fn&& fn) {
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            if (!(c->kinds() & kKindCanvasGroup)) continue;
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            if (!g->enabled()) continue;
            fn(*g);
            if (g->ignoreParentGroups) stop = true;
        }
        // Tested after the component loop, so other groups on the same object still count.
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
    float a = 1;
    // Nested groups of 0.5 and 0.8 give 0.4.
    ForEachEffectiveGroup(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    bool ok = true;
    ForEachEffectiveGroup(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject* go) {
    bool ok = true;
    ForEachEffectiveGroup(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
