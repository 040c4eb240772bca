#pragma once
// PathRoad: the sand road the column walks, laid along the CiviliansPath on the same object: one
// piece from the column's start (the CollectorManager) to the first point, then one between each
// two points. A level then holds only its points; the road follows them.
//
// A piece is a copy of the template "Prefabs/Level/Road Piece" (a flat one-unit square) stretched
// to the leg's length and `_width`, lengthened by the width so that pieces overlap where the road
// turns.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class PathRoad : public engine::Behaviour {
    ENGINE_COMPONENT(PathRoad)
public:
    static constexpr const char* kRoadPiecePath = "Prefabs/Level/Road Piece";

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v("_width", _width);
    }

protected:
    // After the path has collected its points in its Awake.
    void Start() override;

private:
    // Raised off the ground so the road never flickers through it.
    static constexpr float kLift = 0.01f;

    float _width = 2.4f;

    void LayPiece(const engine::GameObject& piece, engine::Vec3 from, engine::Vec3 to);
};
