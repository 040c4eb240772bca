#pragma once
// Singleton<T>: the base of a scene component that exists once per scene.
//
//   class CollectorManager : public Singleton<CollectorManager> { ENGINE_COMPONENT(...) ... };
//   CollectorManager* manager = CollectorManager::Instance();
//
// Nothing registers itself: Instance() searches the active scene, inactive objects included,
// whenever its reference is empty or its object has gone (a scene change), and keeps the find.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

template <class T>
class Singleton : public engine::Behaviour {
public:
    // Null when the active scene holds no T.
    static T* Instance() {
        if (!_instance)
            _instance = engine::SceneManager::FindObjectOfType<T>(true);
        return _instance.Get();
    }

private:
    static inline engine::Ref<T> _instance;
};
