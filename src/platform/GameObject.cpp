// GameObject: components and the active flag; the scene does the lifecycle bookkeeping.
#include "platform/GameObject.h"

#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_, bool isRect)
    : name(std::move(name_)), m_scene(&scene) {
    std::unique_ptr<Transform> t;
    if (isRect)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    t->m_gameObject = this;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

RectTransform* GameObject::rectTransform() const {
    return m_transform->isRect() ? static_cast<RectTransform*>(m_transform) : nullptr;
}

void GameObject::SetActive(bool value) {
    if (m_activeSelf == value) return;
    m_activeSelf = value;
    m_scene->RefreshActive(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    m_scene->OnComponentAdded(raw);
}

}  // namespace engine
