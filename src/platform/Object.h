// Base of scene objects and components, and Ref<T>: an observer that turns null once its target is gone.
#pragma once

#include <memory>

namespace engine {

class Object {
public:
    Object() : m_token(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *m_token = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from the call to Destroy until the object is actually removed at the end of the frame.
    bool destroyRequested() const { return m_destroyRequested; }
    const std::shared_ptr<Object*>& lifeToken() const { return m_token; }

protected:
    friend class Scene;
    bool m_destroyRequested = false;
    bool m_isGameObject = false;  // else a Component: the scene tells them apart without a cast

private:
    std::shared_ptr<Object*> m_token;
};

// Observes an Object without owning it; get() is null once the object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : m_token(p ? p->lifeToken() : nullptr) {}  // NOLINT: implicit by design
    T* get() const { return m_token && *m_token ? static_cast<T*>(*m_token) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { m_token.reset(); }

private:
    std::shared_ptr<Object*> m_token;
};

}  // namespace engine
