#include "engine/physics/PhysicsWorld.h"

#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeRay.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cstring>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

btVector3 bt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btTransform bt(glm::vec3 position, glm::quat rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), bt(position));
}

// Bullet rounds a box's edges by its margin; a small one keeps thin walls and corners true.
constexpr float kBoxMargin = 0.004f;
// Thinner boxes than this (a floor of size 0) still need a volume.
constexpr float kMinHalfExtent = 0.0005f;
// A ray's reach past its length, as a share of it: a face at exactly the length counts.
constexpr float kRaySlack = 1e-4f;

template <class T> bool same(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool under(const SceneObject* object, const SceneObject* root) {
    for (; root && object; object = object->parent())
        if (object == root) return true;
    return false;
}

bool related(const SceneObject* a, const SceneObject* b) {
    return under(a, b) || under(b, a);
}

// An object whose colliders move at run time without being marked so: characters carry them.
bool carried_by_walker(const SceneObject* object) {
    for (; object; object = object->parent())
        if (object->get<CharacterMotor>() || object->get<NavAgent>()) return true;
    return false;
}

// An object or a parent of one with a collider, with its transform as last seen.
// Ordered so that what every sync reads comes first, together.
struct Node {
    SceneObject* object = nullptr;
    int parent = -1;
    bool moved = true;
    bool active = false;
    glm::vec3 local_position{0}, local_scale{1};
    glm::quat local_rotation{1, 0, 0, 0};
    glm::vec3 position{0}, scale{1};
    glm::quat rotation{1, 0, 0, 0};
};

// What a collider's shape was built from.
struct Geometry {
    glm::vec3 scale{0};
    glm::vec3 center{0}, size{0};
    float radius = 0, height = 0;
};

struct Body {
    Collider* collider = nullptr;
    int node = 0;
    int index = 0;
    Collider::Shape kind = Collider::Shape::box;
    bool in_world = false;
    std::optional<Geometry> built;
    // The shape's frame and extents, for telling whether a point lies inside.
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0}, inverse{1, 0, 0, 0};
    glm::vec3 half{0};
    float radius = 0, half_segment = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;

    bool solid() const { return !collider->is_trigger; }

    glm::vec3 local(glm::vec3 point) const { return inverse * (point - position); }

    bool contains(glm::vec3 point) const {
        const glm::vec3 q = local(point);
        switch (kind) {
        case Collider::Shape::box:
            return box_holds(q, half);
        case Collider::Shape::sphere:
            return sphere_holds(q, radius);
        case Collider::Shape::capsule:
            return capsule_holds(q, radius, half_segment);
        }
        return false;
    }

    std::optional<RayEntry> enter(glm::vec3 origin, glm::vec3 direction) const {
        const glm::vec3 o = local(origin), d = inverse * direction;
        switch (kind) {
        case Collider::Shape::box:
            return enter_box(o, d, half);
        case Collider::Shape::sphere:
            return enter_sphere(o, d, radius);
        case Collider::Shape::capsule:
            return enter_capsule(o, d, radius, half_segment);
        }
        return std::nullopt;
    }
};

Body& body_of(const btCollisionObject* object) {
    return *static_cast<Body*>(object->getUserPointer());
}
Body& body_of(const btBroadphaseProxy* proxy) {
    return body_of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Bullet's broadphase finds the candidates along the ray; each primitive's own test finds
// where the ray enters it, exactly and without a general convex cast per candidate.
struct RayQuery : btCollisionWorld::RayResultCallback {
    glm::vec3 origin{0}, direction{0}, end{0};
    const SceneObject* ignore = nullptr;
    bool skip_end = false;
    mutable const Body* best = nullptr;
    mutable float distance = 0;
    mutable glm::vec3 normal{0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body& b = body_of(proxy);
        if (!b.solid() || under(&b.collider->object(), ignore)) return false;
        const auto entry = b.enter(origin, direction);
        if (entry && entry->distance <= distance && !(skip_end && b.contains(end))) {
            best = &b;
            distance = entry->distance;
            normal = b.rotation * entry->normal;
        }
        return false; // found here; Bullet's own test is not needed
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult&, bool) override { return 1; }
};

struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
    using ClosestConvexResultCallback::ClosestConvexResultCallback;
    const SceneObject* ignore = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body& b = body_of(proxy);
        return b.solid() && !under(&b.collider->object(), ignore);
    }
};

struct ContactGather : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<Contact>* out = nullptr;
    // A capsule query: solids only, not below `ignore`. Else a collider's: anything not
    // related to its object, or only triggers.
    bool solids_only = false;
    bool triggers_only = false;
    const SceneObject* ignore = nullptr;
    const SceneObject* owner = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Body& b = body_of(proxy);
        if (solids_only) return b.solid() && !under(&b.collider->object(), ignore);
        return (triggers_only ? !b.solid() : true) && !related(&b.collider->object(), owner);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The normal lies on the second object, pointing at the first.
        const bool self_first = a->getCollisionObject() == self;
        const btCollisionObject* other =
            self_first ? b->getCollisionObject() : a->getCollisionObject();
        const glm::vec3 normal = gl(point.m_normalWorldOnB);
        out->push_back({body_of(other).index, self_first ? normal : -normal, -point.getDistance()});
        return 0;
    }
};

btCapsuleShape capsule_shape(const Capsule& c) {
    return btCapsuleShape(c.radius, std::max(0.0f, c.top - c.bottom - 2 * c.radius));
}
glm::vec3 capsule_middle(const Capsule& c) {
    return {0, (c.bottom + c.top) / 2, 0};
}

} // namespace

struct PhysicsWorld::State {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    // Overlaps come from contact tests of the few moving colliders, never from broadphase pairs.
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<Node> nodes;
    std::vector<Body> bodies;
    std::vector<int> moving;
    std::unordered_map<const SceneObject*, int> node_of;
    bool fresh = true;

    ~State() { clear(); }

    void clear() {
        for (Body& b : bodies) {
            if (b.in_world) world.removeCollisionObject(b.object.get());
            b.collider->body = nullptr;
        }
        bodies.clear();
        nodes.clear();
        moving.clear();
        node_of.clear();
    }

    void update_node(Node& n) {
        const SceneObject& o = *n.object;
        const Node* parent = n.parent >= 0 ? &nodes[n.parent] : nullptr;
        n.active = o.active();
        // Bitwise: cheaper than comparing floats, and exact.
        n.moved = fresh || (parent && parent->moved) || !same(o.local_position, n.local_position) ||
                  !same(o.local_rotation, n.local_rotation) || !same(o.local_scale, n.local_scale);
        if (!n.moved) return;
        n.local_position = o.local_position;
        n.local_rotation = o.local_rotation;
        n.local_scale = o.local_scale;
        // As SceneObject composes them, without walking the parents again.
        if (parent) {
            n.position = parent->position + parent->rotation * (parent->scale * n.local_position);
            n.rotation = parent->rotation * n.local_rotation;
            n.scale = parent->scale * n.local_scale;
        } else {
            n.position = n.local_position;
            n.rotation = n.local_rotation;
            n.scale = n.local_scale;
        }
    }

    void sync(std::size_t node_begin, std::size_t node_end, std::size_t body_begin,
              std::size_t body_end, bool reshape) {
        for (std::size_t i = node_begin; i < node_end; ++i)
            update_node(nodes[i]);
        int added = 0;
        for (std::size_t i = body_begin; i < body_end; ++i) {
            Body& b = bodies[i];
            const Collider& c = *b.collider;
            const Node& n = nodes[b.node];
            const std::optional<Geometry>& was = b.built;
            const bool reshaped =
                !was || (n.moved && !same(n.scale, was->scale)) ||
                (reshape && (!same(c.center, was->center) || !same(c.size, was->size) ||
                             !same(c.radius, was->radius) || !same(c.height, was->height)));
            if (reshaped) build_shape(b, {n.scale, c.center, c.size, c.radius, c.height});
            const bool placed = reshaped || n.moved;
            if (placed) {
                b.rotation = glm::normalize(n.rotation);
                b.inverse = glm::conjugate(b.rotation);
                b.position = n.position + b.rotation * (n.scale * b.built->center);
                b.object->setWorldTransform(bt(b.position, b.rotation));
            }
            const bool live = c.enabled() && n.active;
            if (live != b.in_world) {
                if (live) {
                    world.addCollisionObject(b.object.get());
                    ++added;
                } else {
                    world.removeCollisionObject(b.object.get());
                }
                b.in_world = live;
            } else if (live && placed) {
                world.updateSingleAabb(b.object.get());
            }
        }
        // A scene coming to life arrives one insertion at a time; rebuild the tree once.
        if (added > 8) broadphase.optimize();
    }

    static void build_shape(Body& b, const Geometry& g) {
        const glm::vec3 s = glm::abs(g.scale);
        std::unique_ptr<btCollisionShape> shape;
        switch (b.kind) {
        case Collider::Shape::box: {
            b.half = glm::max(glm::abs(g.size) * s * 0.5f, glm::vec3(kMinHalfExtent));
            auto box = std::make_unique<btBoxShape>(bt(b.half));
            box->setMargin(std::min({kBoxMargin, b.half.x, b.half.y, b.half.z}));
            shape = std::move(box);
            break;
        }
        case Collider::Shape::sphere:
            b.radius = std::abs(g.radius) * std::max({s.x, s.y, s.z});
            shape = std::make_unique<btSphereShape>(b.radius);
            break;
        case Collider::Shape::capsule:
            b.radius = std::abs(g.radius) * std::max(s.x, s.z);
            b.half_segment = std::max(0.0f, std::abs(g.height) * s.y / 2 - b.radius);
            shape = std::make_unique<btCapsuleShape>(b.radius, 2 * b.half_segment);
            break;
        }
        b.object->setCollisionShape(shape.get());
        b.shape = std::move(shape);
        b.built = g;
    }
};

PhysicsWorld::PhysicsWorld() : s_(std::make_unique<State>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::load(Scene& scene) {
    unload();
    State& s = *s_;
    std::unordered_set<const SceneObject*> wanted;
    std::size_t colliders = 0;
    for (SceneObject* o : scene.objects())
        for (auto& c : o->components())
            if (dynamic_cast<Collider*>(c.get())) {
                ++colliders;
                for (const SceneObject* p = o; p && wanted.insert(p).second; p = p->parent()) {
                }
            }
    // Scene order lists parents before their children, so a node's parent is already there.
    std::unordered_map<const SceneObject*, int>& node_of = s.node_of;
    for (SceneObject* o : scene.objects()) {
        if (!wanted.count(o)) continue;
        node_of[o] = static_cast<int>(s.nodes.size());
        Node& n = s.nodes.emplace_back();
        n.object = o;
        n.parent = o->parent() ? node_of.at(o->parent()) : -1;
    }
    // Reserved: colliders hold pointers to their bodies.
    s.bodies.reserve(colliders);
    for (SceneObject* o : scene.objects()) {
        const bool walker = carried_by_walker(o);
        for (auto& c : o->components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (!collider) continue;
            Body& b = s.bodies.emplace_back();
            b.index = static_cast<int>(s.bodies.size()) - 1;
            b.collider = collider;
            b.node = node_of.at(o);
            b.kind = collider->kind();
            if (walker || collider->dynamic) s.moving.push_back(b.index);
            b.object = std::make_unique<btCollisionObject>();
            b.object->setUserPointer(&b);
            collider->body = &b;
        }
    }
    s.fresh = true;
}

void PhysicsWorld::unload() {
    s_->clear();
}

void PhysicsWorld::sync(bool reshape) {
    State& s = *s_;
    s.sync(0, s.nodes.size(), 0, s.bodies.size(), reshape);
    s.fresh = false;
}

void PhysicsWorld::sync_below(const SceneObject& root) {
    State& s = *s_;
    const auto found = s.node_of.find(&root);
    if (found == s.node_of.end()) return;
    // Scene order is depth first: the object's children follow it, each subtree together.
    const std::size_t first = static_cast<std::size_t>(found->second);
    std::size_t last = first + 1;
    while (last < s.nodes.size() && under(s.nodes[last].object, &root))
        ++last;
    const auto by_node = [](const Body& b, std::size_t node) {
        return static_cast<std::size_t>(b.node) < node;
    };
    const auto lo = std::lower_bound(s.bodies.begin(), s.bodies.end(), first, by_node);
    const auto hi = std::lower_bound(lo, s.bodies.end(), last, by_node);
    s.sync(first, last, static_cast<std::size_t>(lo - s.bodies.begin()),
           static_cast<std::size_t>(hi - s.bodies.begin()), false);
}

void PhysicsWorld::tidy() {
    s_->broadphase.calculateOverlappingPairs(&s_->dispatcher);
}

Collider& PhysicsWorld::collider(int index) const {
    return *s_->bodies[index].collider;
}
bool PhysicsWorld::in_play(int index) const {
    return s_->bodies[index].in_world;
}
const std::vector<int>& PhysicsWorld::moving() const {
    return s_->moving;
}

std::optional<RayHit> PhysicsWorld::ray(glm::vec3 origin, glm::vec3 direction, float length,
                                        const SceneObject* ignore, bool skip_end,
                                        glm::vec3* normal) {
    // The broadphase reaches a little further, so that a face at exactly `length` is found.
    const float slack = kRaySlack * std::max(1.0f, length);
    RayQuery query;
    query.origin = origin;
    query.direction = direction;
    query.end = origin + direction * length;
    query.ignore = ignore;
    query.skip_end = skip_end;
    query.distance = length + slack;
    s_->world.rayTest(bt(origin), bt(origin + direction * (length + 2 * slack)), query);
    if (!query.best) return std::nullopt;
    RayHit hit;
    hit.collider = query.best->collider;
    hit.object = &hit.collider->object();
    hit.tag = hit.object->tag();
    hit.name = hit.object->name();
    hit.distance = std::min(query.distance, length);
    hit.point = origin + direction * hit.distance;
    if (normal) *normal = query.normal;
    return hit;
}

std::optional<SweepHit> PhysicsWorld::sweep(const Capsule& capsule, glm::vec3 from, glm::vec3 to,
                                            const SceneObject* ignore) {
    const btCapsuleShape shape = capsule_shape(capsule);
    const glm::vec3 middle = capsule_middle(capsule);
    const glm::quat upright{1, 0, 0, 0};
    SweepFilter filter(bt(from + middle), bt(to + middle));
    filter.ignore = ignore;
    s_->world.convexSweepTest(&shape, bt(from + middle, upright), bt(to + middle, upright), filter);
    if (!filter.hasHit()) return std::nullopt;
    return SweepHit{filter.m_closestHitFraction * glm::length(to - from),
                    glm::normalize(gl(filter.m_hitNormalWorld)), gl(filter.m_hitPointWorld),
                    body_of(filter.m_hitCollisionObject).index};
}

void PhysicsWorld::capsule_contacts(const Capsule& capsule, glm::vec3 at, const SceneObject* ignore,
                                    std::vector<Contact>& out) {
    btCapsuleShape shape = capsule_shape(capsule);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(bt(at + capsule_middle(capsule), glm::quat(1, 0, 0, 0)));
    ContactGather gather;
    gather.self = &probe;
    gather.out = &out;
    gather.solids_only = true;
    gather.ignore = ignore;
    s_->world.contactTest(&probe, gather);
}

void PhysicsWorld::collider_contacts(int index, bool triggers_only, std::vector<Contact>& out) {
    Body& b = s_->bodies[index];
    ContactGather gather;
    gather.self = b.object.get();
    gather.out = &out;
    gather.owner = &b.collider->object();
    gather.triggers_only = triggers_only;
    s_->world.contactTest(b.object.get(), gather);
}

} // namespace engine
