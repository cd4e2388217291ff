// Transform hierarchy and world matrices (2D: rotation about z, scale in x and y).
#include "platform/Transform.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

#include <algorithm>

namespace engine {

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the hierarchy free of cycles, which the loops
    // up the parent chain need in order to end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(this))) return;
    // The world values must be read before m_parent changes, since they are worked out through the
    // old parent.
    const Vector3 worldPos = position();
    const float worldRot = eulerAngles().z;
    const Vector3 worldScale = lossyScale();
    Transform* old = m_parent;
    // A transform without a parent is listed in the scene's roots. It must be in the list chosen
    // here, because erasing the end iterator is undefined.
    auto& siblings = old ? old->m_children : scene().m_roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    m_parent = parent;
    (parent ? parent->m_children : scene().m_roots).push_back(this);
    if (worldPositionStays) {
        // Needs the new m_parent in place: both setters convert world values into that parent's
        // space.
        set_position(worldPos);
        set_eulerAngles({m_localEuler.x, m_localEuler.y, worldRot});
        if (parent) {
            const Vector3 ps = parent->lossyScale();
            // Dividing by the parent's scale keeps the world size: 6 under a parent scaled by 2
            // becomes a local 3. A parent scale of 0 gives 0 instead of a division by zero.
            m_localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            worldScale.z};
        } else {
            m_localScale = worldScale;
        }
    }
    // Called last, when the links and local values are final.
    scene().Reparented(this, old);
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : m_children) {
        if (c->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed deeper search moves on to the next child of the same name, so "a/b" is found
        // even if only the second "a" has a "b".
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself; a null `other` gives
// false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : scene().roots();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = m_parent ? m_parent->m_children : scene().m_roots;
    // The index counts positions in the list without this transform: in A, B, C, moving A to 1
    // gives B, A, C. Out-of-range values are clamped to the first or last place.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto& siblings = m_parent ? m_parent->m_children : scene().m_roots;
    // One past the last valid place once this transform is taken out; SetSiblingIndex clamps it to
    // the end.
    SetSiblingIndex(static_cast<int>(siblings.size()));
}

Matrix2D Transform::localMatrix() const {
    // Uses the virtual getter, not m_localPosition, so a subclass that computes its position is
    // placed correctly.
    const Vector3 p = localPosition();
    return Matrix2D::TRS({p.x, p.y}, m_localEuler.z, {m_localScale.x, m_localScale.y});
}

// World queries below change no size, so each parent's rect is worked out once per query
// (otherwise every level of the chain asks for all the rects above it again).
Matrix2D Transform::localToWorldMatrix() const {
    const RectMemoScope memo(RectMemoScope::JoinOuter{});
    Matrix2D m = localMatrix();
    // Each parent goes on the left, so a point passes through the local matrix first and the
    // root's last.
    for (const Transform* t = m_parent; t; t = t->m_parent) m = t->localMatrix() * m;
    return m;
}

// z is never laid out: the sum of the local z up the chain.
float Transform::worldZ() const {
    float z = 0;
    for (const Transform* t = this; t; t = t->m_parent) z += t->m_localPosition.z;
    return z;
}

Vector3 Transform::position() const {
    const RectMemoScope memo(RectMemoScope::JoinOuter{});
    // The local position is expressed in the parent's space, so the parent's matrix converts it,
    // not this transform's own.
    const Vector2 p = m_parent ? m_parent->TransformPoint(localPosition()) : Vector2(localPosition());
    return {p.x, p.y, worldZ()};
}

void Transform::set_position(Vector3 p) {
    const RectMemoScope memo(RectMemoScope::JoinOuter{});
    const Vector2 local = m_parent ? m_parent->InverseTransformPoint({p.x, p.y}) : Vector2(p.x, p.y);
    const float parentZ = m_parent ? m_parent->worldZ() : 0;
    set_localPosition({local.x, local.y, p.z - parentZ});
}

Vector3 Transform::eulerAngles() const {
    float z = 0;
    // Angles are summed without wrapping: 200 under 200 reads as 400. Only z accumulates; x and y
    // are returned as stored.
    for (const Transform* t = this; t; t = t->m_parent) z += t->m_localEuler.z;
    return {m_localEuler.x, m_localEuler.y, z};
}

void Transform::set_eulerAngles(Vector3 e) {
    // The inverse of the sum in eulerAngles(): a world angle of 30 under a parent at 90 is stored
    // as -60.
    const float parentZ = m_parent ? m_parent->eulerAngles().z : 0;
    m_localEuler = {e.x, e.y, e.z - parentZ};
}

Vector3 Transform::lossyScale() const {
    Vector3 s = m_localScale;
    // A plain product per axis that takes no account of rotations in the chain.
    for (const Transform* t = m_parent; t; t = t->m_parent) {
        s.x *= t->m_localScale.x;
        s.y *= t->m_localScale.y;
        s.z *= t->m_localScale.z;
    }
    return s;
}

}  // namespace engine
