// Showing and hiding a screen with the stack kept in step.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Orvane {

class UIExtentions {
public:
    // Shows the object, draws it on top of its siblings and, with addToStack, pushes its name.
    static void Activate(engine::GameObject* target, bool addToStack);
    // With an animator: plays "Close", then hides the object and pops its name 0.3 s later.
    // Without one: hides and pops at once.
    static void Deactivate(engine::GameObject* target);
    static void ClearAllChild(engine::GameObject* target);
    static void ClearAllChild(engine::Transform* target);
    // Shown in the hierarchy of its parent (a null object is not).
    static bool IsShown(const engine::GameObject* target);
};

}  // namespace Orvane
