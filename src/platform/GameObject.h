// A named scene object: a Transform plus an ordered list of components.
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class Transform;
class RectTransform;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    ~GameObject() override;

    Transform* transform() const { return m_transform; }
    RectTransform* rectTransform() const;
    Scene& scene() const { return *m_scene; }

    // Only a change of this object's own flag reaches the scene, through RefreshActive; setting
    // the value it already has returns early.
    void SetActive(bool value);
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    // T's constructor runs before Attach sets the owner, so it must not reach for its game object.
    // The list keeps ownership, and the returned pointer is only borrowed.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    // Matches by dynamic_cast, so T may be a base class or an interface. The first match in attach
    // order wins, and disabled components count too.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name, bool isRect);
    void Attach(std::unique_ptr<Component> component);

    Scene* m_scene;
    // Borrowed from the first entry of m_components, where the constructor puts it, so that entry
    // must stay as long as the object does.
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    std::size_t m_index = 0;  // position in the scene's object list
};

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

}  // namespace engine

#include "platform/Transform.h"

namespace engine {

// Depth first, starting with this object: with children B and C, all of B's subtree is searched
// before C. Unless includeInactive is set, an inactive object ends the search of its whole branch.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : m_transform->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Same order and pruning as GetComponentInChildren, but every match is kept, so an object's own
// components come before those of its descendants.
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !m_activeInHierarchy) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : m_transform->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// The search begins at this object, not its parent, and the nearest match wins. Active flags are
// not looked at on the way up.
template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = m_transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
