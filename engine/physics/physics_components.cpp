/*
 * Teaches the prefab loader to fill physics components from JSON. Each registered callback
 * receives a component and its JSON object, reads the fields one by one and passes them to the
 * setters. The component's present value serves as the default, so a field left out keeps what the
 * component had. Colliders share one reader for their common fields and then set their own shape.
 */
#include "engine/physics/physics_components.h"

#include <nlohmann/json.hpp>

#include "engine/io/prefab.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

namespace {
using nlohmann::json;

// Matching is exact, case included: "dynamic" is not recognised. An unmatched string, the empty
// one included, gives the fallback, for which the caller passes the current type.
RigidbodyType2D BodyType(const std::string& s, RigidbodyType2D fallback) {
    if (s == "Dynamic") return RigidbodyType2D::Dynamic;
    if (s == "Kinematic") return RigidbodyType2D::Kinematic;
    if (s == "Static") return RigidbodyType2D::Static;
    return fallback;
}

RigidbodySleepMode2D SleepMode(const std::string& s, RigidbodySleepMode2D fallback) {
    if (s == "NeverSleep") return RigidbodySleepMode2D::NeverSleep;
    if (s == "StartAwake") return RigidbodySleepMode2D::StartAwake;
    if (s == "StartAsleep") return RigidbodySleepMode2D::StartAsleep;
    return fallback;
}

// Accepts a ready bit mask as an integer, or an array of names whose bits are combined, such as
// FreezePositionX with FreezeRotation. Unknown names and entries that are not strings add nothing.
// A value of another kind, a lone string included, gives 0.
unsigned Constraints(const json& v) {
    if (v.is_number_integer()) return v.get<unsigned>();
    unsigned bits = 0;
    if (!v.is_array()) return bits;
    for (const json& e : v) {
        std::string s = e.is_string() ? e.get<std::string>() : "";
        if (s == "FreezePositionX") bits |= RigidbodyConstraints2D::FreezePositionX;
        if (s == "FreezePositionY") bits |= RigidbodyConstraints2D::FreezePositionY;
        if (s == "FreezePosition") bits |= RigidbodyConstraints2D::FreezePosition;
        if (s == "FreezeRotation") bits |= RigidbodyConstraints2D::FreezeRotation;
        if (s == "FreezeAll") bits |= RigidbodyConstraints2D::FreezeAll;
    }
    return bits;
}

// A missing key and a value that is not an array both give an empty list.
std::vector<Vec2> Points(const json& j, const char* key) {
    std::vector<Vec2> out;
    if (auto it = j.find(key); it != j.end() && it->is_array())
        for (const json& p : *it) out.push_back(json_read::ToVec2(p));
    return out;
}

void ReadCollider(Collider2D& c, const json& j) {
    c.SetTrigger(json_read::Bool(j, "isTrigger", c.isTrigger()));
    c.SetOffset(json_read::Vec(j, "offset", c.offset()));
    c.SetDensity(json_read::Float(j, "density", c.density()));
    c.SetFriction(json_read::Float(j, "friction", c.friction()));
    c.SetBounciness(json_read::Float(j, "bounciness", c.bounciness()));
}
}  // namespace

void RegisterPhysicsComponents() {
    RegisterComponent<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& b, const json& j, PrefabContext&) {
        b.SetBodyType(BodyType(json_read::String(j, "bodyType"), b.bodyType()));
        b.SetMass(json_read::Float(j, "mass", b.mass()));
        b.SetUseAutoMass(json_read::Bool(j, "useAutoMass", b.useAutoMass()));
        b.SetGravityScale(json_read::Float(j, "gravityScale", b.gravityScale()));
        // Two spellings are accepted: drag wins, then linearDrag, then the current value.
        b.SetDrag(json_read::Float(j, "drag", json_read::Float(j, "linearDrag", b.drag())));
        b.SetAngularDrag(json_read::Float(j, "angularDrag", b.angularDrag()));
        b.SetSimulated(json_read::Bool(j, "simulated", b.simulated()));
        // The key is tested first because operator[] on a const json must not be given a missing
        // key. A field that is present replaces the old constraints instead of adding to them.
        unsigned bits = json_read::Has(j, "constraints") ? Constraints(j["constraints"]) : b.constraints();
        // This can only add the bit: a false value does not clear a rotation freeze that came from
        // constraints or was already on the body.
        if (json_read::Bool(j, "freezeRotation", false)) bits |= RigidbodyConstraints2D::FreezeRotation;
        b.SetConstraints(bits);
        b.SetSleepMode(SleepMode(json_read::String(j, "sleepMode"), b.sleepMode()));
        b.SetVelocity(json_read::Vec(j, "velocity", b.velocity()));
    });
    RegisterComponent<CircleCollider2D>("CircleCollider2D",
                                        [](CircleCollider2D& c, const json& j, PrefabContext&) {
                                            ReadCollider(c, j);
                                            c.SetRadius(json_read::Float(j, "radius", c.radius()));
                                        });
    RegisterComponent<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const json& j, PrefabContext&) {
        ReadCollider(c, j);
        c.SetSize(json_read::Vec(j, "size", c.size()));
    });
    RegisterComponent<EdgeCollider2D>("EdgeCollider2D", [](EdgeCollider2D& c, const json& j, PrefabContext&) {
        ReadCollider(c, j);
        // Without this check, a prefab that gives no points would replace the collider's own with
        // an empty list.
        if (json_read::Has(j, "points")) c.SetPoints(Points(j, "points"));
    });
    RegisterComponent<PolygonCollider2D>("PolygonCollider2D",
                                         [](PolygonCollider2D& c, const json& j, PrefabContext&) {
                                             ReadCollider(c, j);
                                             if (json_read::Has(j, "points"))
                                                 c.SetPoints(Points(j, "points"));
                                         });
}

}  // namespace engine
