#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Bitwise.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ShapeRay.h"
#include "engine/physics/SweepGap.h"
#include "engine/scene/Scene.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <btBulletCollisionCommon.h>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// Shapes further apart than this never touch by Bullet's contact test, whatever its margins.
constexpr float kSurelyApart = 0.5f;
// Bullet's cast stops once GJK finds the shapes within a millimetre of each other: a box
// further than this from the whole way, up to the nearest hit so far, is not met before it.
constexpr float kSweepClear = 0.005f;
// A collider further than this from the boxes a query looks into cannot change its answer:
// Bullet's contact thresholds and fattened broadphase boxes reach a few centimetres.
constexpr float kWatchReach = 0.25f;

bool under(const SceneObject* object, const SceneObject* root) {
    for (; root && object; object = object->parent())
        if (object == root) return true;
    return false;
}

bool related(const SceneObject* a, const SceneObject* b) {
    return under(a, b) || under(b, a);
}

// An object or a parent of one with a collider, with its transform as last seen.
// Ordered so that what every sync reads comes first, together.
struct Node {
    SceneObject* object = nullptr;
    int parent = -1;
    int end = 0;        // past the last node of its subtree
    int first_body = 0; // the first body of this node or one after it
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

// A collider's own fields its shape was built from.
struct Fields {
    glm::vec3 center{0}, size{0};
    float radius = 0, height = 0;
};
static_assert(sizeof(Fields) == 32, "compared bitwise, so no padding");

struct Body {
    Collider* collider = nullptr;
    int node = 0;
    int index = 0;
    Collider::Shape kind = Collider::Shape::box;
    bool in_world = false;
    bool moving = false;
    bool changed = false; // placed, reshaped or in or out of the world since the last take
    std::optional<Geometry> built;
    // The shape's frame and extents, for telling whether a point lies inside.
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0}, inverse{1, 0, 0, 0};
    glm::vec3 half{0};
    float radius = 0, half_segment = 0;
    Box bounds; // where it was last placed, margins included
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

// A leaf of one of the broadphase's trees (0: the moving set, 1: the still one).
struct Leaf {
    const btDbvtNode* node = nullptr;
    int tree = 0;
};

// Whether Bullet's own walk of the trees meets `a` after `b`: the first tree before the
// second, and in a tree a node's second child's leaves before its first child's.
bool met_later(Leaf a, Leaf b, std::vector<const btDbvtNode*>& path_a,
               std::vector<const btDbvtNode*>& path_b) {
    if (a.tree != b.tree) return a.tree > b.tree;
    path_a.clear();
    path_b.clear();
    for (const btDbvtNode* n = a.node; n; n = n->parent)
        path_a.push_back(n);
    for (const btDbvtNode* n = b.node; n; n = n->parent)
        path_b.push_back(n);
    // From the root down to where the paths part: the child on a's side decides.
    std::size_t i = path_a.size(), j = path_b.size();
    while (i > 1 && j > 1 && path_a[i - 2] == path_b[j - 2]) {
        --i;
        --j;
    }
    if (i < 2 || j < 2) return false; // the same leaf
    return path_a[i - 1]->childs[0] == path_a[i - 2];
}

// Each primitive's own test finds where the ray enters it, exactly and without a general
// convex cast per candidate. The nearest entry wins; of entries at exactly the same distance,
// the one Bullet's walk meets last, as when the ray took them in that order.
struct RayQuery {
    glm::vec3 origin{0}, direction{0}, end{0};
    const SceneObject* ignore = nullptr;
    bool skip_end = false;
    const Body* best = nullptr;
    Leaf best_leaf;
    float distance = 0;
    glm::vec3 normal{0};
    std::vector<const btDbvtNode*>* path_a = nullptr;
    std::vector<const btDbvtNode*>* path_b = nullptr;

    void consider(Leaf leaf) {
        const Body& b = body_of(static_cast<const btBroadphaseProxy*>(leaf.node->data));
        if (!b.solid() || under(&b.collider->object(), ignore)) return;
        const auto entry = b.enter(origin, direction);
        if (!entry || entry->distance > distance || (skip_end && b.contains(end))) return;
        if (best && entry->distance == distance && !met_later(leaf, best_leaf, *path_a, *path_b))
            return;
        best = &b;
        best_leaf = leaf;
        distance = entry->distance;
        normal = b.rotation * entry->normal;
    }
};

// Where a ray enters boxes of the broadphase, if within `reach`; else below zero. The
// slabs of the three axes, along a slab (1 / direction infinite) left out where the origin
// lies on a face (NaN there). Four lanes at once where the processor has them: the same
// numbers, as the nearest entry and the furthest exit are the same whatever the order.
struct RaySlabs {
    glm::vec3 origin{0}, inverse{0}; // inverse: 1 / direction, per axis

#if defined(__SSE2__)
    // The fourth lane repeats the first, which changes neither the nearest nor the furthest.
    __m128 o = _mm_setzero_ps(), inv = _mm_setzero_ps();
    bool along_a_slab = false; // a direction of 0 on some axis: NaN where on a face

    RaySlabs(glm::vec3 from, glm::vec3 direction)
        : origin(from), inverse(1.0f / direction), o(_mm_setr_ps(from.x, from.y, from.z, from.x)),
          inv(_mm_setr_ps(inverse.x, inverse.y, inverse.z, inverse.x)),
          along_a_slab(direction.x == 0 || direction.y == 0 || direction.z == 0) {}

    float enter(const btVector3& lo, const btVector3& hi, float reach) const {
        const __m128 l = _mm_loadu_ps(&lo.x()), h = _mm_loadu_ps(&hi.x());
        const __m128 t0 =
            _mm_mul_ps(_mm_sub_ps(_mm_shuffle_ps(l, l, _MM_SHUFFLE(0, 2, 1, 0)), o), inv);
        const __m128 t1 =
            _mm_mul_ps(_mm_sub_ps(_mm_shuffle_ps(h, h, _MM_SHUFFLE(0, 2, 1, 0)), o), inv);
        __m128 near = _mm_min_ps(t0, t1), far = _mm_max_ps(t0, t1);
        if (along_a_slab) {
            const __m128 out = _mm_cmpunord_ps(t0, t1);
            const __m128 endless = _mm_set1_ps(std::numeric_limits<float>::infinity());
            near = _mm_or_ps(_mm_and_ps(out, _mm_sub_ps(_mm_setzero_ps(), endless)),
                             _mm_andnot_ps(out, near));
            far = _mm_or_ps(_mm_and_ps(out, endless), _mm_andnot_ps(out, far));
        }
        near = _mm_max_ps(near, _mm_shuffle_ps(near, near, _MM_SHUFFLE(2, 3, 0, 1)));
        near = _mm_max_ps(near, _mm_shuffle_ps(near, near, _MM_SHUFFLE(1, 0, 3, 2)));
        far = _mm_min_ps(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(2, 3, 0, 1)));
        far = _mm_min_ps(far, _mm_shuffle_ps(far, far, _MM_SHUFFLE(1, 0, 3, 2)));
        const float entry = std::max(0.0f, _mm_cvtss_f32(near));
        return entry > std::min(reach, _mm_cvtss_f32(far)) ? -1 : entry;
    }
#else
    RaySlabs(glm::vec3 from, glm::vec3 direction) : origin(from), inverse(1.0f / direction) {}

    float enter(const btVector3& lo, const btVector3& hi, float reach) const {
        float near = 0, far = reach;
        for (int k = 0; k < 3; ++k) {
            float t0 = (lo[k] - origin[k]) * inverse[k], t1 = (hi[k] - origin[k]) * inverse[k];
            if (std::isnan(t0) || std::isnan(t1)) continue;
            if (t0 > t1) std::swap(t0, t1);
            near = std::max(near, t0);
            far = std::min(far, t1);
            if (near > far) return -1;
        }
        return near;
    }
#endif
};

// A node the ray meets, and how far along.
struct RayStop {
    const btDbvtNode* node = nullptr;
    int tree = 0;
    float near = 0;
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

struct Touched : btCollisionWorld::ContactResultCallback {
    bool touched = false;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        touched = true;
        return 0;
    }
};

// How far apart two shapes' surfaces are by GJK alone (no penetration depth): below zero when
// their margins overlap, -infinity when their cores do, NaN when GJK gives up.
float gap(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* sa = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b.getCollisionShape());
    btGjkEpaSolver2::sResults r;
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    if (btGjkEpaSolver2::Distance(sa, a.getWorldTransform(), sb, b.getWorldTransform(), guess, r))
        return r.distance - sa->getMargin() - sb->getMargin();
    if (r.status == btGjkEpaSolver2::sResults::Penetrating)
        return -std::numeric_limits<float>::infinity();
    return std::numeric_limits<float>::quiet_NaN();
}

bool spheres(const btCollisionObject& a, const btCollisionObject& b) {
    return a.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
           b.getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// GJK's gap is this near the true one, and far nearer: where the direct estimate below is
// further than this from a threshold, GJK's answer falls on the same side of it.
constexpr double kSureGap = 0.002;

// The square of a point's distance from a box of half extents `e` about the origin.
float box_distance2(const btVector3& q, const btVector3& e) {
    float sum = 0;
    for (int k = 0; k < 3; ++k) {
        const float out = std::max(0.0f, std::abs(q[k]) - e[k]);
        sum += out * out;
    }
    return sum;
}

// The capsule and the box of a pair, whichever way round they came; nothing for other pairs.
std::optional<std::pair<const btCollisionObject*, const btCollisionObject*>>
capsule_and_box(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionObject* cap = &a;
    const btCollisionObject* box = &b;
    if (cap->getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) std::swap(cap, box);
    if (cap->getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE ||
        box->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return std::nullopt;
    return std::pair{cap, box};
}

// The gap between a capsule's and a box's surfaces, as `gap` means it, worked out directly
// (to within 2e-4 m for a segment up to 2 m long): the distance between the capsule's segment and
// the box's core, less the capsule's radius and the box's margin; below both when the cores meet.
// Nothing for other pairs of shapes.
std::optional<double> capsule_box_gap(const btCollisionObject& a, const btCollisionObject& b) {
    const auto pair = capsule_and_box(a, b);
    if (!pair) return std::nullopt;
    const auto [cap, box] = *pair;
    const auto* c = static_cast<const btCapsuleShape*>(cap->getCollisionShape());
    const auto* x = static_cast<const btBoxShape*>(box->getCollisionShape());
    const btTransform& tc = cap->getWorldTransform();
    const btTransform& tb = box->getWorldTransform();
    btVector3 axis(0, 0, 0);
    axis[c->getUpAxis()] = c->getHalfHeight();
    const btVector3 end0 = tb.invXform(tc(axis)), end1 = tb.invXform(tc(-axis));
    const btVector3 e = x->getHalfExtentsWithoutMargin();
    // The distance along the segment is convex, and so its square: narrow down on its least by
    // golden sections (0.618^20 of the segment).
    const btVector3 along = end1 - end0;
    const auto at = [&](float t) { return box_distance2(end0 + along * t, e); };
    constexpr float kGolden = 0.618034f;
    float lo = 0, hi = 1;
    float m1 = hi - kGolden * (hi - lo), m2 = lo + kGolden * (hi - lo);
    float f1 = at(m1), f2 = at(m2);
    for (int i = 0; i < 20; ++i) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - kGolden * (hi - lo);
            f1 = at(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + kGolden * (hi - lo);
            f2 = at(m2);
        }
    }
    const float least = std::sqrt(std::min({f1, f2, at(0), at(1)}));
    return static_cast<double>(least) - c->getRadius() - x->getMargin();
}

// GJK's gap is the distance between two points of the shapes' cores, so never short of the
// true gap by more than rounding: an exact gap further than this above a threshold is
// GJK's answer's side of it too.
constexpr float kExactSure = 1e-4f;

// An upright capsule centred at `centre`, as the exact gap functions take it.
UprightCapsule upright_core(const btCapsuleShape& c, glm::vec3 centre) {
    const float half = c.getHalfHeight();
    return {centre - glm::vec3(0, half, 0), 2 * half, c.getRadius()};
}

// A box collider as the exact gap functions take it.
RoundedBox rounded_box(const Body& b) {
    const auto& box = static_cast<const btBoxShape&>(*b.shape);
    return {b.position, b.inverse, gl(box.getHalfExtentsWithoutMargin()), box.getMargin()};
}

// The gap between an upright capsule and a box turned about the upright only, exact; nothing
// for other pairs and turns.
std::optional<float> upright_capsule_box_gap(const btCollisionObject& a,
                                             const btCollisionObject& b) {
    const auto pair = capsule_and_box(a, b);
    if (!pair) return std::nullopt;
    const auto [cap, box] = *pair;
    const auto* c = static_cast<const btCapsuleShape*>(cap->getCollisionShape());
    const btMatrix3x3& turn = cap->getWorldTransform().getBasis();
    if (c->getUpAxis() != 1 || std::abs(turn[0][1]) > 1e-6f || std::abs(turn[2][1]) > 1e-6f ||
        turn[1][1] <= 0)
        return std::nullopt;
    return swept_gap(upright_core(*c, gl(cap->getWorldTransform().getOrigin())), glm::vec3(0),
                     rounded_box(body_of(box)));
}

// Yes or no, as Bullet's contact test would answer, but cheap where it is sure: shapes that
// overlap always touch (no penetration depth is worked out), shapes far apart never do. Two
// spheres are the exception: Bullet's own test for them wants them a little way in.
bool touch(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b) {
    // A capsule and a box plainly in or plainly apart need no GJK.
    if (const auto exact = upright_capsule_box_gap(a, b)) {
        if (*exact > kSurelyApart + kExactSure) return false;
        if (*exact < -kSureGap) return true;
    } else if (const auto direct = capsule_box_gap(a, b)) {
        if (*direct > kSurelyApart + kSureGap) return false;
        if (*direct < -kSureGap) return true;
    }
    const float g = gap(a, b);
    if (g > kSurelyApart) return false;
    if (g <= 0 && !spheres(a, b)) return true;
    Touched touched;
    world.contactPairTest(&a, &b, touched);
    return touched.touched;
}

// Every leaf of the broadphase's trees whose box meets [lo, hi], in the order of Bullet's own
// walk (btDbvt::collideTV): the first tree, then the second; a node's second child before its
// first. The same walk without Bullet's setting up of a stack at every query.
template <class Visit>
void each_leaf(const btDbvtBroadphase& broadphase, const btVector3& lo, const btVector3& hi,
               std::vector<const btDbvtNode*>& stack, Visit visit) {
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        stack.assign(1, tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* n = stack.back();
            stack.pop_back();
            const btVector3& mi = n->volume.Mins();
            const btVector3& mx = n->volume.Maxs();
            if (mx.x() < lo.x() || hi.x() < mi.x() || mx.y() < lo.y() || hi.y() < mi.y() ||
                mx.z() < lo.z() || hi.z() < mi.z())
                continue;
            if (n->isinternal()) {
                stack.push_back(n->childs[0]);
                stack.push_back(n->childs[1]);
            } else {
                visit(static_cast<const btBroadphaseProxy*>(n->data));
            }
        }
    }
}

// The broadphase's candidates for a contact test of `self`, as btCollisionWorld::contactTest
// finds them, each handed to `take`.
template <class Take>
void each_candidate(const btDbvtBroadphase& broadphase, const btCollisionObject& self,
                    std::vector<const btDbvtNode*>& stack, Take take) {
    btVector3 lo, hi;
    self.getCollisionShape()->getAabb(self.getWorldTransform(), lo, hi);
    each_leaf(broadphase, lo, hi, stack, [&](const btBroadphaseProxy* proxy) {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other != &self) take(*const_cast<btCollisionObject*>(other));
    });
}

Box capsule_box(const Capsule& c, glm::vec3 from, glm::vec3 to) {
    Box box;
    box.add(glm::min(from, to) + glm::vec3(-c.radius, c.bottom, -c.radius),
            glm::max(from, to) + glm::vec3(c.radius, c.top, c.radius));
    return box;
}

bool overlap(const Box& a, const Box& b) {
    return !a.empty && !b.empty && a.lo.x <= b.hi.x && b.lo.x <= a.hi.x && a.lo.y <= b.hi.y &&
           b.lo.y <= a.hi.y && a.lo.z <= b.hi.z && b.lo.z <= a.hi.z;
}

struct Watch {
    Box box;
    bool armed = false;
};

btCapsuleShape capsule_shape(const Capsule& c) {
    return btCapsuleShape(c.radius, std::max(0.0f, c.top - c.bottom - 2 * c.radius));
}
glm::vec3 capsule_middle(const Capsule& c) {
    return {0, (c.bottom + c.top) / 2, 0};
}

// Contacts are tested a pair at a time and never kept, so a handful of manifolds and
// algorithms are ever in use at once. Bullet's default pools (4096 of each, 4.4 MB written
// when the world is made) would sit in every process; past these it allocates as it goes.
btDefaultCollisionConstructionInfo small_pools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 64;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
    return info;
}

} // namespace

struct PhysicsWorld::State {
    btDefaultCollisionConfiguration config{small_pools()};
    btCollisionDispatcher dispatcher{&config};
    // Overlaps come from contact tests of the few moving colliders, never from broadphase pairs.
    btNullPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<Node> nodes;
    std::vector<Body> bodies;
    std::vector<int> moving;
    std::unordered_map<const SceneObject*, int> node_of;
    Scene* scene = nullptr;
    std::vector<SceneObject*> changed_objects;
    std::vector<int> dirty_nodes;
    std::vector<int> changed_bodies;
    std::vector<Fields> fields; // per body
    std::vector<RayStop> stack; // the ray's walk of the broadphase trees
    std::vector<const btDbvtNode*> path_a, path_b;
    std::vector<const btDbvtNode*> leaf_stack; // the other queries' walks
    std::vector<Watch> watches;
    Box recorded;
    bool recording = false;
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
        changed_bodies.clear();
        fields.clear();
        watches.clear();
        recording = false;
        scene = nullptr;
    }

    void record(const Box& box) {
        if (recording) recorded.add(box.lo, box.hi);
    }

    // Where it was and where it is now both count.
    void disturb(Body& b, bool placed) {
        const Box was = b.bounds;
        if (placed) {
            btVector3 lo, hi;
            b.shape->getAabb(b.object->getWorldTransform(), lo, hi);
            b.bounds = Box{gl(lo), gl(hi), false};
        }
        for (Watch& w : watches)
            if (w.armed && (overlap(w.box, was) || overlap(w.box, b.bounds))) w.armed = false;
    }

    void mark(Body& b) {
        if (b.changed) return;
        b.changed = true;
        changed_bodies.push_back(b.index);
    }

    // `parent_moved`: its parent was moved in this same pass.
    void update_node(Node& n, bool parent_moved) {
        const SceneObject& o = *n.object;
        const Node* parent = n.parent >= 0 ? &nodes[n.parent] : nullptr;
        n.active = o.active();
        // Bitwise: cheaper than comparing floats, and exact.
        n.moved = fresh || parent_moved || !same_bits(o.local_position(), n.local_position) ||
                  !same_bits(o.local_rotation(), n.local_rotation) ||
                  !same_bits(o.local_scale(), n.local_scale);
        if (!n.moved) return;
        n.local_position = o.local_position();
        n.local_rotation = o.local_rotation();
        n.local_scale = o.local_scale();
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

    std::size_t first_body(std::size_t node) const {
        return node < nodes.size() ? static_cast<std::size_t>(nodes[node].first_body)
                                   : bodies.size();
    }

    // The nodes of one subtree, or of every root in a row, and their bodies.
    int sync_range(std::size_t node_begin, std::size_t node_end) {
        for (std::size_t i = node_begin; i < node_end; ++i) {
            Node& n = nodes[i];
            const bool inside = n.parent >= static_cast<int>(node_begin);
            update_node(n, inside && nodes[n.parent].moved);
        }
        return sync_bodies(first_body(node_begin), first_body(node_end));
    }

    // Only what the scene says changed since the last pass.
    void sync_changed() {
        scene->take_changed(changed_objects);
        dirty_nodes.clear();
        for (const SceneObject* o : changed_objects)
            if (auto found = node_of.find(o); found != node_of.end())
                dirty_nodes.push_back(found->second);
        std::sort(dirty_nodes.begin(), dirty_nodes.end());
        int added = 0;
        int done = 0; // nodes before this were synced with a subtree already
        for (int i : dirty_nodes) {
            if (i < done) continue;
            done = nodes[i].end;
            added += sync_range(i, done);
        }
        if (added > 8) rebuild_trees();
    }

    // A scene coming to life arrives one insertion at a time; rebuild the trees once. Split
    // down to small groups: Bullet's default pairs up 128 at a time, milliseconds a load.
    void rebuild_trees() {
        for (btDbvt& tree : broadphase.m_sets)
            tree.optimizeTopDown(16);
    }

    static bool same_fields(const Collider& c, const Fields& f) {
        const Fields now{c.center, c.size, c.radius, c.height};
        return same_bits(now, f);
    }

    // Returns how many went into the world.
    int sync_bodies(std::size_t body_begin, std::size_t body_end) {
        int added = 0;
        for (std::size_t i = body_begin; i < body_end; ++i) {
            Body& b = bodies[i];
            const Collider& c = *b.collider;
            const Node& n = nodes[b.node];
            const std::optional<Geometry>& was = b.built;
            const bool rebuilt =
                !was || (n.moved && !same_bits(n.scale, was->scale)) || !same_fields(c, fields[i]);
            if (rebuilt) {
                build_shape(b, {n.scale, c.center, c.size, c.radius, c.height});
                fields[i] = {c.center, c.size, c.radius, c.height};
            }
            const bool placed = rebuilt || n.moved;
            if (placed) {
                b.rotation = glm::normalize(n.rotation);
                b.inverse = glm::conjugate(b.rotation);
                b.position = n.position + b.rotation * (n.scale * b.built->center);
                b.object->setWorldTransform(bt(b.position, b.rotation));
            }
            const bool live = c.enabled() && n.active;
            const bool was_live = b.in_world;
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
            if (placed || live != was_live) {
                mark(b);
                disturb(b, placed);
            }
        }
        return added;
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

void Box::add(glm::vec3 a, glm::vec3 b) {
    lo = empty ? a : glm::min(lo, a);
    hi = empty ? b : glm::max(hi, b);
    empty = false;
}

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
        const bool walker = o->carried_by_walker();
        for (auto& c : o->components()) {
            auto* collider = dynamic_cast<Collider*>(c.get());
            if (!collider) continue;
            Body& b = s.bodies.emplace_back();
            b.index = static_cast<int>(s.bodies.size()) - 1;
            b.collider = collider;
            b.node = node_of.at(o);
            b.kind = collider->kind();
            b.moving = walker || collider->dynamic;
            if (b.moving) s.moving.push_back(b.index);
            b.object = std::make_unique<btCollisionObject>();
            b.object->setUserPointer(&b);
            collider->body = &b;
        }
    }
    s.fields.resize(s.bodies.size());
    // Scene order is depth first: a subtree's nodes follow its root together.
    for (std::size_t i = 0; i < s.nodes.size(); ++i)
        s.nodes[i].end = static_cast<int>(i) + 1;
    for (std::size_t i = s.nodes.size(); i-- > 0;)
        if (const int p = s.nodes[i].parent; p >= 0)
            s.nodes[p].end = std::max(s.nodes[p].end, s.nodes[i].end);
    std::size_t body = 0;
    for (std::size_t i = 0; i < s.nodes.size(); ++i) {
        while (body < s.bodies.size() && static_cast<std::size_t>(s.bodies[body].node) < i)
            ++body;
        s.nodes[i].first_body = static_cast<int>(body);
    }
    s.scene = &scene;
    s.fresh = true;
}

void PhysicsWorld::unload() {
    s_->clear();
}

void PhysicsWorld::sync() {
    State& s = *s_;
    if (!s.scene) return;
    if (!s.fresh) return s.sync_changed();
    // Everything, once: what the scene listed until now is in it.
    s.scene->take_changed(s.changed_objects);
    if (s.sync_range(0, s.nodes.size()) > 8) s.rebuild_trees();
    s.fresh = false;
}

void PhysicsWorld::sync_below(const SceneObject& root) {
    State& s = *s_;
    const auto found = s.node_of.find(&root);
    if (found == s.node_of.end() || s.fresh) return;
    const auto first = static_cast<std::size_t>(found->second);
    s.sync_range(first, static_cast<std::size_t>(s.nodes[first].end));
}

void PhysicsWorld::take_changed(std::vector<int>& out) {
    State& s = *s_;
    out.clear();
    out.swap(s.changed_bodies);
    for (int i : out)
        s.bodies[i].changed = false;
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
bool PhysicsWorld::is_moving(int index) const {
    return s_->bodies[index].moving;
}
int PhysicsWorld::size() const {
    return static_cast<int>(s_->bodies.size());
}
const std::vector<int>& PhysicsWorld::moving() const {
    return s_->moving;
}

void PhysicsWorld::begin_record() {
    s_->recorded = Box{};
    s_->recording = true;
}

Box PhysicsWorld::end_record() {
    s_->recording = false;
    return s_->recorded;
}

int PhysicsWorld::add_watch() {
    s_->watches.emplace_back();
    return static_cast<int>(s_->watches.size()) - 1;
}

void PhysicsWorld::arm_watch(int watch, const Box& box) {
    Watch& w = s_->watches[static_cast<std::size_t>(watch)];
    w.box = box;
    w.armed = !box.empty;
    if (w.armed) {
        w.box.lo -= glm::vec3(kWatchReach);
        w.box.hi += glm::vec3(kWatchReach);
    }
}

bool PhysicsWorld::watch_holds(int watch) const {
    return s_->watches[static_cast<std::size_t>(watch)].armed;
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
    if (s_->recording) {
        Box box;
        box.add(glm::min(origin, query.end), glm::max(origin, query.end));
        s_->record(box);
    }
    query.path_a = &s_->path_a;
    query.path_b = &s_->path_b;
    // Bullet's broadphase trees, nearer boxes first, and a box further than the nearest entry
    // found so far is not opened: every leaf that could be nearest or tie is still met, and
    // ties go as Bullet's own walk would leave them, so the ray finds what it always found.
    const RaySlabs slabs(origin, direction);
    std::vector<RayStop>& stack = s_->stack;
    stack.clear();
    const auto reach = [&] { return query.distance + slack; };
    const auto enter = [&](const btDbvtNode* node) {
        return slabs.enter(node->volume.Mins(), node->volume.Maxs(), reach());
    };
    for (int t = 1; t >= 0; --t)
        if (const btDbvtNode* root = s_->broadphase.m_sets[t].m_root)
            if (const float near = enter(root); near >= 0) stack.push_back({root, t, near});
    while (!stack.empty()) {
        const RayStop stop = stack.back();
        stack.pop_back();
        if (stop.near > reach()) continue;
        if (!stop.node->isinternal()) {
            query.consider({stop.node, stop.tree});
            continue;
        }
        RayStop a{stop.node->childs[0], stop.tree, enter(stop.node->childs[0])};
        RayStop b{stop.node->childs[1], stop.tree, enter(stop.node->childs[1])};
        if (a.near < b.near) std::swap(a, b);
        if (a.near >= 0) stack.push_back(a);
        if (b.near >= 0) stack.push_back(b);
    }
    if (!query.best) return std::nullopt;
    RayHit hit;
    hit.collider = query.best->collider;
    hit.object = &hit.collider->object();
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
    const Box swept = capsule_box(capsule, from, to);
    s_->record(swept);
    // As btCollisionWorld::convexSweepTest, which meets the same leaves in the same order
    // (its box along the sweep is no wider than this one), each cast as it casts them.
    const btTransform start = bt(from + middle, upright), end = bt(to + middle, upright);
    const UprightCapsule core = upright_core(shape, from + middle);
    btCollisionWorld& world = s_->world;
    each_leaf(s_->broadphase, bt(swept.lo), bt(swept.hi), s_->leaf_stack,
              [&](const btBroadphaseProxy* proxy) {
                  if (filter.m_closestHitFraction == 0) return;
                  auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
                  if (!filter.needsCollision(other->getBroadphaseHandle())) return;
                  if (const Body& b = body_of(proxy); b.kind == Collider::Shape::box) {
                      const RoundedBox rounded = rounded_box(b);
                      const auto gap =
                          swept_gap(core, (to - from) * filter.m_closestHitFraction, rounded);
                      if (gap && *gap > kSweepClear) return;
                      // Straight onto it from clear of it: where they meet is worked out
                      // directly, where Bullet's cast closes in on it to within a millimetre.
                      if (const auto met = upright_contact(core, to - from, rounded, kSweepClear)) {
                          if (met->fraction < filter.m_closestHitFraction) {
                              btCollisionWorld::LocalConvexResult hit(
                                  other, nullptr, bt(met->normal), bt(met->point), met->fraction);
                              filter.addSingleResult(hit, true);
                          }
                          return;
                      }
                  }
                  world.objectQuerySingle(&shape, start, end, other, other->getCollisionShape(),
                                          other->getWorldTransform(), filter, 0);
              });
    if (!filter.hasHit()) return std::nullopt;
    return SweepHit{filter.m_closestHitFraction * glm::length(to - from),
                    glm::normalize(gl(filter.m_hitNormalWorld)), gl(filter.m_hitPointWorld),
                    body_of(filter.m_hitCollisionObject).index};
}

void PhysicsWorld::capsule_contacts(const Capsule& capsule, glm::vec3 at, const SceneObject* ignore,
                                    float min_depth, std::vector<Contact>& out) {
    btCapsuleShape shape = capsule_shape(capsule);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(bt(at + capsule_middle(capsule), glm::quat(1, 0, 0, 0)));
    ContactGather gather;
    gather.self = &probe;
    gather.out = &out;
    gather.solids_only = true;
    gather.ignore = ignore;
    s_->record(capsule_box(capsule, at, at));
    btCollisionWorld& world = s_->world;
    each_candidate(s_->broadphase, probe, s_->leaf_stack, [&](btCollisionObject& other) {
        if (!gather.needsCollision(other.getBroadphaseHandle())) return;
        // Only those that may come in deeper than asked need a penetration depth.
        if (const auto exact = upright_capsule_box_gap(probe, other)) {
            if (*exact > -min_depth / 2 + kExactSure) return;
        } else if (const auto direct = capsule_box_gap(probe, other);
                   direct && *direct > -min_depth / 2 + kSureGap) {
            return;
        }
        if (gap(probe, other) > -min_depth / 2) return;
        world.contactPairTest(&probe, &other, gather);
    });
}

void PhysicsWorld::capsule_touches(const Capsule& capsule, glm::vec3 at, const SceneObject* ignore,
                                   std::vector<int>& out) {
    btCapsuleShape shape = capsule_shape(capsule);
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(bt(at + capsule_middle(capsule), glm::quat(1, 0, 0, 0)));
    s_->record(capsule_box(capsule, at, at));
    btCollisionWorld& world = s_->world;
    each_candidate(s_->broadphase, probe, s_->leaf_stack, [&](btCollisionObject& other) {
        const Body& b = body_of(&other);
        if (b.solid() && !under(&b.collider->object(), ignore) && touch(world, probe, other))
            out.push_back(b.index);
    });
}

void PhysicsWorld::trigger_partners(int index, std::vector<int>& out) {
    Body& self = s_->bodies[index];
    const SceneObject* owner = &self.collider->object();
    btCollisionWorld& world = s_->world;
    each_candidate(s_->broadphase, *self.object, s_->leaf_stack, [&](btCollisionObject& other) {
        const Body& b = body_of(&other);
        if ((self.solid() && b.solid()) || (!self.moving && !b.moving)) return;
        if (related(&b.collider->object(), owner)) return;
        // Asked from the moving side, as the contact test always was.
        const bool touching =
            self.moving ? touch(world, *self.object, other) : touch(world, other, *self.object);
        if (touching) out.push_back(b.index);
    });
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
