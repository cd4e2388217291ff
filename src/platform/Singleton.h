// One instance per manager class: found in the scene, or created on a host object named
// "Controller" on first use. A second instance destroys its own host object when it awakes.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace engine {

template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (s_instance) return s_instance;
        Scene* scene = Scene::Current();
        if (!scene) return nullptr;
        if (T* found = scene->FindObjectOfType<T>(true)) {
            s_instance = found;
            return found;
        }
        GameObject* host = scene->CreateGameObject("Controller");
        T* created = host->AddComponent<T>();
        s_instance = created;
        return created;
    }
    static bool HasInstance() { return s_instance != nullptr; }
    static T* InstanceIfExists() { return s_instance; }

protected:
    bool PreAwake() override {
        if (s_instance && s_instance != static_cast<T*>(this)) {
            // Destroying a shared host takes every other manager on it along: almost always an
            // Instance() lookup that ran before the authored manager existed.
            const std::size_t others = gameObject()->template GetComponents<Behaviour>().size() - 1;
            if (others > 0)
                Log::Error("a second manager on '{}' destroys its host and {} other components "
                           "with it; the first was made on '{}'",
                           gameObject()->name, others,
                           s_instance->gameObject() ? s_instance->gameObject()->name : "");
            scene().Destroy(gameObject());
            return false;
        }
        s_instance = static_cast<T*>(this);
        return true;
    }
    void PostDestroy() override {
        if (s_instance == static_cast<T*>(this)) s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

}  // namespace engine
