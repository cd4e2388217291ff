// CanvasGroup: opacity and interaction switches shared by a whole UI subtree.
#pragma once

#include "platform/Component.h"

namespace engine {

class GameObject;

// Groups nest: a child's effective alpha is the product of the alphas of every enabled group on
// it and its ancestors, up to and including the first group with ignoreParentGroups. The same
// chain ANDs interactable and blocksRaycasts.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;             // 0..1, multiplied into every graphic below
    bool interactable = true;    // false: selectables below ignore clicks and drags
    bool blocksRaycasts = true;  // false: graphics below are invisible to pointer raycasts
    bool ignoreParentGroups = false;

    // Effective values for an object, walking it and its parents (inactive objects included; only
    // enabled groups count).
    static float GroupAlpha(const GameObject* go);
    static bool GroupsAllowInteraction(const GameObject* go);
    static bool GroupsBlockRaycasts(const GameObject* go);
};

}  // namespace engine
