#include "app/autoplay/TeacherDodge.h"

#include "app/autoplay/Aiming.h"
#include "engine/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/NavAgent.h"
#include "game/teacher/WalkerSteps.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <limits>
#include <map>
#include <tuple>

namespace app {
namespace {

constexpr float kCapsuleRadius = 0.3f;
constexpr float kChest = 1.2f;          // where her line meets a standing player
constexpr float kKeepOff = 2.0f;        // metres kept from her, whichever way she looks
constexpr float kRoundingSlack = 0.01f; // metres: far more than a route's floats are off
constexpr float kGiveUp = 15.0f;        // she gives up beyond this, straight line
constexpr float kSafeSpare = 0.5f;
constexpr float kLongestRun = 45.0f;
constexpr float kCandidateGrid = 1.5f;
constexpr double kForesightStep = 0.1; // seconds between looks ahead
constexpr float kForeseeFor = 12.0f;   // seconds of her walk foreseen
constexpr float kTurnSlack = 0.6f;     // metres of her way over which she turns at a corner
constexpr float kWiderFar = 0.08f;     // her heading is known to some degrees: metres per metre off
constexpr double kStandAfter = 4.0;    // seconds an aside spot must stay unseen
constexpr float kBypassLonger = 15.0f; // metres a way round her may add
constexpr int kBypassTries = 120;

bool ends_at(const std::vector<glm::vec3>& way, glm::vec3 spot) {
    return !way.empty() && glm::distance(way.back(), spot) < 0.3f;
}

bool read_bool(const engine::FieldInfo* f, const engine::Component* c) {
    if (!f) return false;
    const engine::Value v = f->get(f->is_static ? nullptr : c);
    const bool* b = std::get_if<bool>(&v);
    return b && *b;
}

std::int64_t read_int(const engine::FieldInfo* f, const engine::Component* c) {
    if (!f) return 0;
    const engine::Value v = f->get(c);
    const auto* i = std::get_if<std::int64_t>(&v);
    return i ? *i : 0;
}

double read_float(const engine::FieldInfo* f, const engine::Component* c) {
    const engine::Value v = f->get(c);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return 0;
}

} // namespace

TeacherDodge::TeacherDodge(engine::Engine& engine, const engine::SceneObject& player)
    : engine_(engine), player_(player) {
    const engine::Scene& scene = engine_.scene();
    // Walkers and eyes by their traits: a patrol walker's class-level flag says the chase is on.
    std::vector<const engine::Component*> all_eyes;
    for (const engine::ClassInfo* info : engine::classes().all())
        if (info->has_trait(game::kEyesTrait))
            for (const engine::Component* eye : scene.components_of(*info))
                all_eyes.push_back(eye);
    for (const engine::ClassInfo* info : engine::classes().all()) {
        if (!info->has_trait(game::kPatrolTrait)) continue;
        for (const engine::Component* c : scene.components_of(*info)) {
            Watch w{c,
                    info->field("is_player_detected"),
                    info->field("path"),
                    info->field("currentPoint"),
                    info->field("is_strt_Walk"),
                    info->field("reachDistance"),
                    c->object().get<engine::NavAgent>(),
                    nullptr};
            for (const engine::Component* eye : all_eyes)
                if (within(&eye->object(), &c->object())) w.eyes = eye;
            watches_.push_back(std::move(w));
        }
    }
}

void TeacherDodge::foresee(const Watch& w, Foresight& f) const {
    const engine::SceneObject& self = w.walker->object();
    const glm::vec3 at = self.position();
    f.route = {at};
    f.legs = legs_of(f.route);
    f.heading = flat(self.forward());
    f.speed = read_bool(w.started, w.walker) && w.agent ? w.agent->speed : 0;
    if (w.eyes) {
        const auto* reach = w.eyes->class_info().field("distance");
        f.reach = w.eyes->is_live() ? static_cast<float>(read_int(reach, w.eyes)) : 0;
        f.eye_lift = w.eyes->object().position() - at;
        if (glm::length(flat(w.eyes->object().forward())) > 0.5f)
            f.heading = flat(w.eyes->object().forward());
    }
    if (!w.path || f.speed <= 0) return;
    const auto points = w.path->get_objects(w.walker);
    if (points.empty()) return;
    for (const engine::SceneObject* p : points)
        f.waypoints.push_back(p->position());
    f.reached_within = w.reach ? static_cast<float>(read_float(w.reach, w.walker)) : 0.5f;
    f.next = std::clamp<std::int64_t>(read_int(w.current, w.walker), 0,
                                      static_cast<std::int64_t>(points.size()) - 1);
    f.routed = false;
}

void TeacherDodge::route(Foresight& f) const {
    f.routed = true;
    const engine::Navigation& nav = engine_.navigation();
    // Her way: the mesh's way to the waypoint she heads for, up to where she counts it
    // reached and turns for the next, round the loop, far enough for a look ahead.
    const float reach = f.reached_within;
    const auto n = static_cast<std::int64_t>(f.waypoints.size());
    std::int64_t next = f.next;
    const float enough = f.speed * kForeseeFor + f.reach;
    glm::vec3 from = f.route.front();
    for (int legs = 0; way_length(f.route) < enough && legs < 2 * n;
         ++legs, next = (next + 1) % n) {
        const glm::vec3 to = f.waypoints[static_cast<std::size_t>(next)];
        const auto leg = nav.path(from, to);
        if (leg.empty()) break;
        from = reached_on(leg, to, reach);
        for (std::size_t i = 1; i < leg.size(); ++i) {
            if (glm::distance(leg[i - 1], to) < reach) break;
            f.route.push_back(glm::distance(leg[i], to) < reach ? from : leg[i]);
        }
    }
    f.legs = legs_of(f.route);
}

void TeacherDodge::refresh(double now) {
    now_ = now;
    walkers_.clear();
    chasing_ = false;
    const bool look_ahead = foreseen_at_ < 0 || now - foreseen_at_ >= kForesightStep - 1e-9;
    if (look_ahead) {
        foresight_.clear();
        foreseen_at_ = now;
    }
    for (const Watch& w : watches_) {
        if (!w.walker->is_live()) continue;
        walkers_.push_back(w.walker->object().position());
        chasing_ = chasing_ || read_bool(w.detected, w.walker);
        if (!look_ahead) continue;
        Foresight f;
        foresee(w, f);
        foresight_.push_back(std::move(f));
    }
    if (walkers_.empty()) foresight_.clear();
}

bool TeacherDodge::sees(glm::vec3 p, double t) const {
    t += now_ - foreseen_at_;
    for (Foresight& f : foresight_) {
        if (f.reach <= 0) continue;
        const float s = f.speed * static_cast<float>(t);
        if (!f.routed) {
            // By then she is no farther from where she stands than she walks: out of her
            // reach and her sight from there on, the player needs no route of hers.
            const glm::vec3 at = f.route.front();
            const float walked = s + kRoundingSlack;
            const bool unseen = glm::length(glm::vec2(p.x - at.x, p.z - at.z)) - walked >
                                f.reach + kCapsuleRadius + margin;
            if (unseen && glm::distance(p, at) - walked >= kKeepOff) continue;
            route(f);
        }
        const RoutePoint her =
            f.speed > 0 ? along(f.route, f.legs, s) : RoutePoint{f.route.front(), f.heading};
        // Close by she turns round faster than she can be seen to turn.
        if (std::abs(p.y - her.at.y) < 1.5f && glm::distance(p, her.at) < kKeepOff) return true;
        const glm::vec3 rel(p.x - her.at.x, 0, p.z - her.at.z);
        const float far = glm::length(rel);
        if (far > f.reach + kCapsuleRadius + margin) continue;
        // She looks where she faces now, and soon where her way goes; at a corner of her way
        // she turns, and her sight sweeps every way between the one leg and the next.
        glm::vec3 from = f.heading, to = f.heading;
        if (f.speed > 0 && t >= kForesightStep * 3) {
            from = along(f.route, f.legs, std::max(0.0f, s - kTurnSlack)).heading;
            to = along(f.route, f.legs, s + kTurnSlack).heading;
            if (glm::length(from) < 0.5f) from = her.heading;
            if (glm::length(to) < 0.5f) to = her.heading;
        }
        const float wide = margin + kWiderFar * far;
        const auto off_line = [&](glm::vec3 heading) {
            const glm::vec3 eye = her.at + f.eye_lift;
            return !sight_touches({eye, eye + heading * f.reach}, p, wide);
        };
        bool in_sight = !off_line(from) || !off_line(to);
        if (!in_sight && far > 1e-3f) {
            // Between the two headings, on the shorter turn.
            const glm::vec3 b = rel / far;
            const float turn = from.x * to.z - from.z * to.x;
            const float a = from.x * b.z - from.z * b.x, c = b.x * to.z - b.z * to.x;
            in_sight = glm::dot(from, to) < 0.999f && glm::dot(b, from + to) > 0 &&
                       (turn >= 0 ? a >= 0 && c >= 0 : a <= 0 && c <= 0);
        }
        if (!in_sight) continue;
        // Walls, shut doors and furniture in between hide the player.
        const glm::vec3 eye = her.at + f.eye_lift;
        if (engine_.physics().clear_line(eye, p + glm::vec3(0, kChest, 0), &player_)) return true;
    }
    return false;
}

bool TeacherDodge::way_safe(const std::vector<glm::vec3>& way, double horizon, double delay) const {
    if (foresight_.empty() || way.empty()) return true;
    const Legs legs = legs_of(way);
    for (double t = 0; t <= horizon + 1e-9; t += kForesightStep) {
        const float s = runner_speed * static_cast<float>(std::max(0.0, t - delay));
        if (sees(along(way, legs, s).at, t)) return false;
    }
    return true;
}

const std::vector<glm::vec3>& TeacherDodge::candidates() const {
    if (!candidates_.empty()) return candidates_;
    // One spot of the walkable mesh per cell: the middle of its first triangle there.
    std::map<std::tuple<int, int, int>, glm::vec3> cells;
    const auto tris = engine_.navigation().triangles();
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const glm::vec3 c = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
        const auto key = std::make_tuple(static_cast<int>(std::floor(c.x / kCandidateGrid)),
                                         static_cast<int>(std::floor(c.y)),
                                         static_cast<int>(std::floor(c.z / kCandidateGrid)));
        cells.emplace(key, c);
    }
    for (const auto& [key, c] : cells)
        candidates_.push_back(c);
    return candidates_;
}

float TeacherDodge::spare(const std::vector<glm::vec3>& way, double delay) const {
    float least = std::numeric_limits<float>::infinity();
    for (glm::vec3 w : walkers_)
        least = std::min(least, spare_along(way, runner_speed, delay, {w}));
    return least;
}

std::optional<glm::vec3> TeacherDodge::aside_spot(glm::vec3 feet, float within_m,
                                                  const DoorDelay& delay) const {
    const engine::Navigation& nav = engine_.navigation();
    std::optional<glm::vec3> best;
    float best_length = std::numeric_limits<float>::infinity();
    for (glm::vec3 c : candidates()) {
        if (glm::distance(c, feet) > within_m) continue;
        const auto way = nav.path(feet, c);
        if (!ends_at(way, c)) continue;
        const float length = way_length(way);
        if (length >= best_length || length > 2 * within_m) continue;
        const double late = delay ? delay(way) : 0.0;
        if (spare(way, late) < 1.0f) continue;
        if (!way_safe(way, length / runner_speed + late + kStandAfter, late)) continue;
        best = c;
        best_length = length;
    }
    return best;
}

std::optional<glm::vec3> TeacherDodge::bypass(glm::vec3 feet, glm::vec3 goal, double horizon,
                                              const DoorDelay& delay) const {
    const engine::Navigation& nav = engine_.navigation();
    const auto straight = nav.path(feet, goal);
    const float direct = way_length(straight);
    // Nearest the straight way first: the first that is safe is about the shortest.
    std::vector<std::pair<float, glm::vec3>> by_way;
    for (glm::vec3 c : candidates()) {
        const float d = glm::distance(feet, c) + glm::distance(c, goal);
        if (glm::distance(feet, c) > 1.0f && d < direct + kBypassLonger) by_way.push_back({d, c});
    }
    std::sort(by_way.begin(), by_way.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    int tried = 0;
    for (const auto& [d, c] : by_way) {
        if (++tried > kBypassTries) break;
        auto way = nav.path(feet, c);
        if (!ends_at(way, c)) continue;
        // No way on from there ends nearer than straight to where the straight way ends.
        if (!straight.empty() && way_length(way) + glm::distance(way.back(), straight.back()) >
                                     direct + kBypassLonger + kRoundingSlack)
            continue;
        const auto on = nav.path(c, goal);
        if (on.empty()) continue;
        way.insert(way.end(), on.begin() + 1, on.end());
        const float length = way_length(way);
        if (length > direct + kBypassLonger) continue;
        const double late = delay ? delay(way) : 0.0;
        if (way_safe(way, std::min(horizon, length / runner_speed + late), late)) return c;
    }
    return std::nullopt;
}

std::optional<glm::vec3> TeacherDodge::flee_spot(glm::vec3 feet, const DoorDelay& delay) const {
    if (walkers_.empty()) return std::nullopt;
    const engine::Navigation& nav = engine_.navigation();
    std::optional<glm::vec3> best, safest;
    float best_score = -std::numeric_limits<float>::infinity();
    float best_spare = -std::numeric_limits<float>::infinity();
    for (glm::vec3 c : candidates()) {
        float near = std::numeric_limits<float>::infinity();
        for (glm::vec3 w : walkers_)
            near = std::min(near, glm::distance(c, w));
        if (glm::distance(c, feet) < 1.0f) continue;
        const auto way = nav.path(feet, c);
        if (!ends_at(way, c)) continue;
        const float length = way_length(way);
        if (length > kLongestRun) continue;
        const double late = delay ? delay(way) : 0.0;
        const float s = spare(way, late);
        if (s > best_spare) {
            best_spare = s;
            safest = c;
        }
        if (s < kSafeSpare) continue;
        // Her distance when the runner gets there; past giving-up range more is no better.
        const float parted = near - 0.8f * static_cast<float>(length / runner_speed + late);
        const float score = std::min(parted, kGiveUp + 2.0f) - 0.05f * length;
        if (score > best_score) {
            best_score = score;
            best = c;
        }
    }
    return best ? best : safest;
}

} // namespace app
