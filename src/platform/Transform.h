// Position, rotation (degrees about z) and scale relative to a parent; children in drawing order.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <string_view>
#include <vector>

namespace engine {

// A node of the scene tree. Parent and child links mirror each other, so code that changes one
// must change the other; a node with a null parent stands in the scene's root list instead. Only
// local values are stored, and world values are worked out from the chain on each call, so moving
// a parent needs no update of its children.
class Transform : public Component {
public:
    Transform* parent() const { return m_parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();

    int childCount() const { return static_cast<int>(m_children.size()); }
    // at() throws std::out_of_range for a bad index, including a negative one, which the cast
    // turns into a huge number.
    Transform* GetChild(int index) const { return m_children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    // A direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Virtual so that a subclass can derive the position; code that needs the effective position
    // calls this and does not read m_localPosition.
    virtual Vector3 localPosition() const { return m_localPosition; }
    virtual void set_localPosition(Vector3 p) { m_localPosition = p; }
    Vector3 localEulerAngles() const { return m_localEuler; }
    void set_localEulerAngles(Vector3 e) { m_localEuler = e; }
    Vector3 localScale() const { return m_localScale; }
    void set_localScale(Vector3 s) { m_localScale = s; }

    Vector3 position() const;
    void set_position(Vector3 p);
    Vector3 eulerAngles() const;
    void set_eulerAngles(Vector3 e);
    Vector3 lossyScale() const;

    Matrix2D localMatrix() const;
    Matrix2D localToWorldMatrix() const;
    // Walks the chain and inverts again on each call, so keep the result when converting many
    // points.
    Matrix2D worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector2 TransformPoint(Vector2 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector2 InverseTransformPoint(Vector2 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

    virtual bool isRect() const { return false; }

protected:
    Vector3 m_localPosition;
    Vector3 m_localEuler;
    Vector3 m_localScale{1, 1, 1};

private:
    friend class Scene;
    friend class GameObject;
    float worldZ() const;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};

}  // namespace engine
