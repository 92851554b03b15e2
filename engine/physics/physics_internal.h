// Shared by the physics sources only: conversions to Box2D and the layer matrix.
#pragma once
#include <box2d/box2d.h>

#include "engine/core/math.h"

namespace engine {

class Collider2D;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
constexpr float kRad2Deg = 180.0f / kPi;

/// The collider that owns a fixture (null for fixtures made outside the engine).
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

/// Whether objects on the two layers may touch (the collision matrix).
bool LayersCollide(int layerA, int layerB);
/// Whether a layer is in a query mask.
inline bool InMask(int layer, int mask) {
    return (mask & (1 << (layer & 31))) != 0;
}

}  // namespace engine
