// GameObject: components and the active flag; the scene does the lifecycle bookkeeping.
#include "platform/GameObject.h"

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Colliders.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/LineEffect.h"
#include "platform/LiveCounts.h"
#include "platform/ParticleSystem.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Scene.h"
#include "platform/Text.h"

#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace {

// The kind bits of a component's concrete type, worked out once per type: an attach is frequent
// (every tween is a component) and ten casts walk the class tree each time. Keyed by the type's
// record; a type seen under two records is only worked out twice.
unsigned KindsOf(Component* c) {
    static std::unordered_map<const std::type_info*, unsigned> known;
    const std::type_info* type = &typeid(*c);
    if (const auto it = known.find(type); it != known.end()) return it->second;
    const unsigned kinds = (dynamic_cast<Canvas*>(c) ? kKindCanvas : 0u) |
                           (dynamic_cast<CanvasGroup*>(c) ? kKindCanvasGroup : 0u) |
                           (dynamic_cast<RectMask2D*>(c) ? kKindRectMask2D : 0u) |
                           (dynamic_cast<Graphic*>(c) ? kKindGraphic : 0u) |
                           (dynamic_cast<Collider2D*>(c) ? kKindCollider2D : 0u) |
                           (dynamic_cast<SpriteRenderer*>(c) ? kKindSpriteRenderer : 0u) |
                           (dynamic_cast<Image*>(c) ? kKindImage : 0u) |
                           (dynamic_cast<Text*>(c) ? kKindText : 0u) |
                           (dynamic_cast<ParticleSystem*>(c) ? kKindParticleSystem : 0u) |
                           (dynamic_cast<LineEffect*>(c) ? kKindLineEffect : 0u);
    known.emplace(type, kinds);
    return kinds;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string name_, bool isRect)
    : name(std::move(name_)), m_scene(&scene) {
    LiveCounts::Add(LiveKind::Objects);
    m_isGameObject = true;
    std::unique_ptr<Transform> t;
    if (isRect)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    t->m_gameObject = this;
    m_transform = t.get();
    m_components.push_back(std::move(t));
}

GameObject::~GameObject() { LiveCounts::Remove(LiveKind::Objects); }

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
    Component* c = component.get();
    c->m_kinds = KindsOf(c);
    Component* raw = component.get();
    m_components.push_back(std::move(component));
    m_scene->OnComponentAdded(raw);
}

}  // namespace engine
