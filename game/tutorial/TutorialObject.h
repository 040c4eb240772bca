#pragma once
// TutorialObject: a marker the tutorial finds by number: the car and the ambulance of the level-2
// hints (0, 1), the minigun button and its repair button (5, 6), the squad button and the
// recruit's buy button (10, 11).
//
// A marker counts from its first activation (objects in hidden windows join when the window is
// first shown) until it is destroyed.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TutorialObject : public engine::Behaviour {
    ENGINE_COMPONENT(TutorialObject)
public:
    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_id", _id);
    }

    int Id() const { return _id; }

    // The object of the first live marker with this id, in the order the markers came; null
    // when none has it.
    static engine::GameObject* GetById(int id);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::vector<engine::Ref<TutorialObject>> _objects;

    int _id = 0;
};
