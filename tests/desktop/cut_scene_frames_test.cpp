// Every cut scene of the ten levels as the window draws it, frame by frame on the real scenes:
// the eye stands in the open and sees her, and every prop shown either rests on something or
// is in her hand. Once the prank lands on her, every frame of an ending films her face with the
// prank's prop in view. Intros run from OK to the end of their length; endings from the exit of
// the level's own quest playtest, played for real, to the level end.
#include "DesktopFixture.h"
#include "app/desktop/render/CameraGuard.h"
#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/CutFraming.h"
#include "app/desktop/render/FigurePlace.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/HeldProps.h"
#include "app/desktop/render/PropPlace.h"
#include "app/desktop/render/SceneShapes.h"
#include "app/playtest/PlaytestParser.h"
#include "app/playtest/PlaytestRunner.h"
#include "app/session/Session.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Shape.h"
#include "game/GameClasses.h"
#include "game/level/LevelCatalogue.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>

namespace {

using desktop::WorldBounds;

constexpr float kRestGap = 0.02f; // a prop's underside at most this far over what it rests on
constexpr float kSink = 0.03f;    // ... or this far into it
constexpr float kTouch = 0.02f;   // a prop against a side face (a lock on a door) hangs on it
constexpr float kAspect = 16.0f / 9.0f;
constexpr float kHand = 0.08f;   // a figure's core: her volume this far in
constexpr float kFacing = 75.0f; // degrees: her face turned at most this far from the eye

struct Film {
    std::string what;
    int mode, level;
    bool ending;
    const char* prop = nullptr; // an ending's: what the prank comes down to
    friend void PrintTo(const Film& f, std::ostream* os) { *os << f.what; }
};

// Climbs to the topmost ancestor and compares only that one's name, so a match halfway up does not
// count. An object without a parent is its own root.
bool under(const engine::SceneObject& o, std::initializer_list<const char*> roots) {
    for (const engine::SceneObject* p = &o; p; p = p->parent())
        if (!p->parent())
            for (const char* r : roots)
                if (p->name() == r) return true;
    return false;
}

// The level's guides float by design: the stars, and the markers over the cupboard and
// her desk that show where to look.
bool is_marker(const engine::Shape& s) {
    const std::string& name = s.object().name();
    return desktop::SceneShapes::star_of(s.object()) || s.mesh == "star" || name == "l1_Star1" ||
           name == "l1_Star2";
}

// Level content and the cut scenes' own things.
bool is_prop(const engine::Shape& s) {
    // Only shapes under these roots are tested as props. Shapes under other roots, such as the
    // rooms' own, can still serve in check_props as something to rest on.
    return under(s.object(), {"Levels", "CutScenes", "FinalCutScenes", "M3CutScenes",
                              "M3FinalCutScenes", "LevelObjects"}) &&
           !desktop::SceneShapes::is_figure(s) && !is_marker(s);
}

// Callers test the result for null, which stands for an object with no Shape.
const engine::Shape* shape_of(const engine::SceneObject& o) {
    return o.get<engine::Shape>();
}

// The world box of every live shape on the object and below it.
void boxes_below(const engine::SceneObject& o, std::vector<WorldBounds>& out) {
    // An inactive object ends the descent, so nothing below it adds a box either.
    if (!o.active()) return;
    for (const auto& c : o.components())
        if (const auto* s = dynamic_cast<const engine::Shape*>(c.get()); s && s->is_live())
            out.push_back(desktop::world_bounds(o, s->center, s->size));
    for (const engine::SceneObject* child : o.children())
        boxes_below(*child, out);
}

// The comparison is strict, so ranges that merely touch do not overlap unless by widens them. With
// by = 0.02, a lock ending at 1.00 and a door starting at 1.01 do overlap.
bool overlap(float alo, float ahi, float blo, float bhi, float by = 0) {
    return alo < bhi + by && blo < ahi + by;
}

// Distance from a point to an object's box collider.
float distance_to(const engine::Collider& c, glm::vec3 p) {
    const engine::SceneObject& o = c.object();
    // Turning the point into the box's own axes lets a rotated box be measured as an upright one.
    // Each axis then gives how far the point lies beyond the half size, or 0 within it, so a point
    // inside the box is at distance 0.
    const glm::vec3 local = glm::inverse(o.rotation()) * (p - o.position()) - c.center;
    const glm::vec3 half = 0.5f * c.size * o.scale();
    return glm::length(glm::max(glm::abs(local) - half, glm::vec3(0)));
}

// How far the corners of the near plane stand from the eye: a box nearer than that is cut
// open on screen.
float near_reach(const engine::Camera& camera) {
    // A corner lies near_plane ahead, near_plane * t up and that times the aspect sideways; the
    // root is the length of the three together. For a fov of 60 and a near plane of 0.1, t is
    // 0.577 and the reach is about 0.154.
    const float t = std::tan(glm::radians(camera.fov) / 2);
    return camera.near_plane * std::sqrt(1 + t * t * (1 + kAspect * kAspect));
}

class Inspector {
public:
    explicit Inspector(engine::Engine& engine, const char* prop = nullptr)
        : engine_(engine), prop_(prop) {}

    // Checks the frame when a cut scene's camera is the one drawn.
    void frame(double now) {
        const engine::Scene& scene = engine_.scene();
        // Every frame: a scene seen only now and then could be a later one at the address of
        // the last one taken, whose colliders are gone.
        if (&scene != scene_) take(scene);
        if (scene.name() != "game_play") return;
        const engine::Camera* camera = engine::Camera::active(scene);
        if (!camera || under(camera->object(), {"Player", "CaughtScenes", "M3CaughtScenes"}))
            return;
        ++frames_;
        if (first_ < 0) first_ = now;
        last_ = now;
        check_eye(*camera, now);
        check_props(now);
        check_bodies(now);
        check_doubles(now);
        if (prop_ && under(camera->object(), {"FinalCutScenes", "M3FinalCutScenes"}))
            check_payoff(*camera, now);
    }

    int frames() const { return frames_; }
    int payoff_frames() const { return payoff_frames_; }
    double first() const { return first_; }
    double last() const { return last_; }
    std::string faults() const {
        std::ostringstream out;
        for (const auto& [what, line] : faults_)
            out << "\n  " << what << ": " << line;
        return out.str();
    }

private:
    // Liveness is not asked here: objects are switched on and off while a scene plays, so each
    // check asks it anew every frame. shapes_ has to be reset first, because the walls are made
    // from its still shapes.
    void take(const engine::Scene& scene) {
        scene_ = &scene;
        shapes_.reset(scene);
        walls_ = desktop::CameraGuard::walls(shapes_.still());
        solids_.clear();
        shapes_all_.clear();
        for (const engine::SceneObject* o : scene.objects()) {
            // The player's own body would otherwise count as a solid near the eye or as something
            // for a prop to rest on.
            if (under(*o, {"Player"})) continue;
            for (const auto& c : o->components()) {
                // A trigger blocks nothing, and distance_to measures boxes only.
                if (const auto* col = dynamic_cast<const engine::Collider*>(c.get());
                    col && !col->is_trigger && col->shape == "box")
                    solids_.push_back(col);
                if (const auto* s = dynamic_cast<const engine::Shape*>(c.get()))
                    shapes_all_.push_back(s);
            }
        }
    }

    // The first report under a key wins, so a fault lasting hundreds of frames gives one line with
    // the time it began. Whatever changes from frame to frame belongs in line, not in what, or
    // each frame would add an entry.
    void fault(const std::string& what, double now, const std::string& line) {
        faults_.try_emplace(what, "first at " + std::to_string(now) + " s: " + line);
    }

    void check_eye(const engine::Camera& camera, double now) {
        const std::vector<const engine::Shape*> figures = shapes_.figures();
        glm::vec3 eye = desktop::CameraGuard::eye(camera, walls_, figures);
        // At an ending's payoff the window films her face from where it frames her.
        if (const auto framed = desktop::CutFraming::of(camera, figures, engine_.physics(), walls_))
            eye = framed->eye;
        const std::string name = camera.object().name();
        const float reach = near_reach(camera);
        for (const engine::Shape* her : figures) {
            const glm::mat4 m = desktop::FigurePlace::world(*her);
            const glm::vec3 top = m * glm::vec4(her->center + glm::vec3(0, her->size.y / 2, 0), 1);
            const glm::vec3 feet = m * glm::vec4(her->center - glm::vec3(0, her->size.y / 2, 0), 1);
            const float radius = 0.5f * std::max(her->size.x, her->size.z);
            const glm::vec3 axis(top.x, std::clamp(eye.y, feet.y, top.y - radius), top.z);
            if (const float d = glm::distance(eye, axis); d < radius + reach)
                fault(name + " eye in " + her->object().path(), now,
                      std::to_string(d) + " m from her axis");
        }
        for (const engine::Collider* c : solids_) {
            if (!c->is_live()) continue;
            if (const engine::Shape* s = shape_of(c->object());
                s && desktop::SceneShapes::is_figure(*s))
                continue;
            const float d = distance_to(*c, eye);
            if (d < reach)
                fault(name + " eye in " + c->object().path(), now,
                      std::to_string(d) + " m from it, under " + std::to_string(reach));
        }
        for (const engine::Shape* her : shapes_.figures()) {
            const glm::vec3 chest = desktop::FigurePlace::world(*her) *
                                    glm::vec4(her->center + glm::vec3(0, her->size.y / 4, 0), 1);
            if (!engine_.physics().clear_line(eye, chest, &her->object()))
                fault(name + " sees " + her->object().path() + " through something solid", now,
                      "eye " + text(eye));
        }
    }

    // First collects everything that can hold something up in this frame, then measures each prop
    // against it. The two passes are needed because a prop may rest on another prop that comes
    // later in the list.
    void check_props(double now) {
        std::vector<WorldBounds> surfaces;
        std::vector<const engine::SceneObject*> owners;
        for (const engine::Shape* s : shapes_all_) {
            // Shapes that are see-through, figures and stars hold nothing up.
            if (!s->is_live() || s->colour.a < 1 || desktop::SceneShapes::is_figure(*s) ||
                desktop::SceneShapes::star_of(s->object()))
                continue;
            // A carried thing moves with the hand, so a prop passing over it must not seem to rest
            // on it.
            if (desktop::HeldProps::carrier(s->object())) continue;
            surfaces.push_back(desktop::world_bounds(s->object(), s->center, s->size));
            // owners runs parallel to surfaces: index i in both is the same shape, so the two must
            // be filled together.
            owners.push_back(&s->object());
        }
        for (const engine::Shape* s : shapes_all_) {
            if (!s->is_live() || !is_prop(*s)) continue;
            const engine::SceneObject& o = s->object();
            // A shape on a prop's shape goes with it; a figure's child is in her hand.
            if (o.parent() && shape_of(*o.parent())) continue;
            if (desktop::HeldProps::carrier(o)) continue;
            std::vector<WorldBounds> mine;
            boxes_below(o, mine);
            // Starts inside out, so the first box merged sets both corners.
            WorldBounds box{glm::vec3(1e9f), glm::vec3(-1e9f)};
            for (const WorldBounds& b : mine) {
                box.lo = glm::min(box.lo, b.lo);
                box.hi = glm::max(box.hi, b.hi);
            }
            // With nothing at all beneath the prop, top stays far down and the gap comes out huge,
            // so the prop is reported unless it hangs.
            float top = -1e9f;
            bool hangs = false;
            for (std::size_t i = 0; i < surfaces.size(); ++i) {
                // A prop cannot hold itself up, so its own shape and everything below it in the
                // tree are passed over.
                if (owners[i] == &o || owners[i]->parent() == &o || is_within(*owners[i], o))
                    continue;
                const WorldBounds& b = surfaces[i];
                // A surface is underneath when the footprints overlap and its top is at most kSink
                // above the prop's underside. For an underside at 0.75, a table top at 0.76
                // counts, and one at 0.79 does not. The highest such surface wins.
                if (overlap(box.lo.x, box.hi.x, b.lo.x, b.hi.x) &&
                    overlap(box.lo.z, box.hi.z, b.lo.z, b.hi.z) && b.hi.y <= box.lo.y + kSink)
                    top = std::max(top, b.hi.y);
                // Only one axis is widened at a time, so a box near another's corner, short of it
                // on both axes, is not beside it.
                const bool beside_x = overlap(box.lo.x, box.hi.x, b.lo.x, b.hi.x, kTouch) &&
                                      overlap(box.lo.z, box.hi.z, b.lo.z, b.hi.z);
                const bool beside_z = overlap(box.lo.x, box.hi.x, b.lo.x, b.hi.x) &&
                                      overlap(box.lo.z, box.hi.z, b.lo.z, b.hi.z, kTouch);
                // The heights must truly overlap, so a prop standing exactly on a surface is
                // judged by its gap and not as hanging.
                if ((beside_x || beside_z) && overlap(box.lo.y, box.hi.y, b.lo.y, b.hi.y))
                    hangs = true;
            }
            // Shrunk away to nothing (a collected dress): not drawn.
            if (glm::all(glm::lessThan(box.hi - box.lo, glm::vec3(1e-4f)))) continue;
            // Negative when the prop sits slightly into its support, which passes. An underside at
            // 0.80 over a top at 0.76 leaves 0.04, more than kRestGap, and is a fault unless the
            // prop hangs.
            const float gap = box.lo.y - top;
            if (gap > kRestGap && !hangs)
                fault(o.path() + " floats", now,
                      std::to_string(gap) + " m over what is under it, underside at " +
                          std::to_string(box.lo.y));
        }
    }

    // No prop stands in a figure's body: the middle of every prop shown and not in her hand
    // keeps out of the core of every figure's volume (her capsule as drawn, a hand's width
    // in; seated, above her seat: what she sits on is under her).
    void check_bodies(double now) {
        const std::vector<const engine::Shape*> figures = shapes_.figures();
        for (const engine::Shape* s : shapes_all_) {
            if (!s->is_live() || !is_prop(*s) || desktop::HeldProps::carrier(s->object())) continue;
            const WorldBounds b = desktop::world_bounds(s->object(), s->center, s->size);
            const glm::vec3 middle = (b.lo + b.hi) * 0.5f;
            for (const engine::Shape* her : figures) {
                const glm::mat4 m = desktop::FigurePlace::world(*her);
                const float radius = 0.5f * std::min(her->size.x, her->size.z) - kHand;
                const glm::vec3 feet =
                    m * glm::vec4(her->center - glm::vec3(0, her->size.y / 2, 0), 1);
                const glm::vec3 top =
                    m * glm::vec4(her->center + glm::vec3(0, her->size.y / 2, 0), 1);
                const auto* animator = her->object().get<engine::Animator>();
                const bool sits = animator && desktop::FigureFlags::of(*animator).sit;
                const float standing = sits ? (top.y - feet.y) / 0.72f : 0;
                const float low = feet.y + (sits ? 0.23f * standing : 0) + kHand;
                if (middle.y < low || middle.y > top.y - kHand) continue;
                const float d = glm::length(glm::vec2(middle.x - feet.x, middle.z - feet.z));
                if (d < radius)
                    fault(s->object().path() + " inside " + her->object().path(), now,
                          std::to_string(d) + " m from her axis");
            }
        }
    }

    // Two props shown in one place, a face of each in one plane (the level's pizza and the
    // cut scene's, both on the table): they z-fight.
    void check_doubles(double now) {
        // shown and boxes share their indices, and the inner loop starts at i + 1 so that a pair
        // is compared once.
        std::vector<const engine::Shape*> shown;
        std::vector<WorldBounds> boxes;
        for (const engine::Shape* s : shapes_all_)
            if (s->is_live() && is_prop(*s) && !desktop::HeldProps::carrier(s->object())) {
                shown.push_back(s);
                boxes.push_back(desktop::world_bounds(s->object(), s->center, s->size));
            }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                // Two faces of one colour look the same whichever is drawn in front, so no flicker
                // would show.
                if (shown[i]->colour == shown[j]->colour) continue;
                const WorldBounds &a = boxes[i], &b = boxes[j];
                for (int axis = 0; axis < 3; ++axis) {
                    // The two axes that span the face: for axis 1 they are 2 and 0.
                    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                    // One box is drawn in by a millimetre on each side, so neighbours that only
                    // meet along an edge are not taken as covering each other.
                    const bool across =
                        overlap(a.lo[u] + 1e-3f, a.hi[u] - 1e-3f, b.lo[u], b.hi[u]) &&
                        overlap(a.lo[v] + 1e-3f, a.hi[v] - 1e-3f, b.lo[v], b.hi[v]);
                    // Low is compared with low and high with high, so these are faces turned the
                    // same way. Two pizzas whose undersides are both at 0.76 match; a plate whose
                    // underside meets the table's top does not match by that contact.
                    if (across && (std::abs(a.lo[axis] - b.lo[axis]) < 1e-4f ||
                                   std::abs(a.hi[axis] - b.hi[axis]) < 1e-4f))
                        fault(shown[i]->object().path() + " and " + shown[j]->object().path() +
                                  " share a face",
                              now, "in one plane across axis " + std::to_string(axis));
                }
            }
    }

    // Once her face is not calm, the window films it from before her, the prank's prop in
    // the frame too: her head's front turned to the eye, both on screen.
    void check_payoff(const engine::Camera& camera, double now) {
        for (const engine::Shape* her : shapes_.figures()) {
            const auto* animator = her->object().get<engine::Animator>();
            const desktop::FigureFlags flags = desktop::FigureFlags::of(*animator);
            if (desktop::FigurePose::face(flags) == desktop::Face::calm) continue;
            ++payoff_frames_;
            const std::string who = her->object().path();
            const auto framed =
                desktop::CutFraming::payoff(camera, shapes_.figures(), engine_.physics(), walls_);
            if (!framed) {
                fault(who + " reacts unframed", now, "the scene's camera films her");
                continue;
            }
            const desktop::CameraView view =
                desktop::CameraView::of(camera, kAspect, framed->eye, framed->turn);
            const glm::mat4 m = desktop::FigurePlace::world(*her);
            const std::optional<glm::vec3> prop = prop_at(*her, now);
            for (const desktop::FigurePart& part : desktop::FigurePose::parts(
                     flags, her->center, her->size, glm::vec3(her->colour), now)) {
                if (std::string(part.name) != "head") continue;
                if (prop && hides(head_middle(m, part), framed->eye, *prop))
                    fault(std::string(prop_) + " is behind her head", now, text(*prop));
                const glm::mat4 head = m * part.transform;
                const glm::vec3 front = glm::normalize(glm::vec3(head[2]));
                const glm::vec3 to_eye = glm::normalize(framed->eye - glm::vec3(head[3]));
                const float turned = glm::degrees(std::acos(glm::dot(front, to_eye)));
                if (turned > kFacing)
                    fault(who + " turns her face away", now,
                          std::to_string(turned) + " degrees from the eye");
                if (!on_screen(view.project(head[3])))
                    fault(who + "'s face is out of frame", now, text(view.project(head[3])));
            }
            if (!prop)
                fault(std::string(prop_) + " is not shown", now, "at her payoff");
            else if (!on_screen(view.project(*prop)))
                fault(std::string(prop_) + " is out of frame", now, text(view.project(*prop)));
        }
    }

    static glm::vec3 head_middle(const glm::mat4& her, const desktop::FigurePart& head) {
        return glm::vec3((her * head.transform)[3]);
    }

    // The head (a ball of 0.12 m round its middle here) stands on the line between the eye
    // and the prop.
    static bool hides(glm::vec3 head, glm::vec3 eye, glm::vec3 prop) {
        const glm::vec3 line = prop - eye;
        const float t = glm::dot(head - eye, line) / glm::dot(line, line);
        return t > 0 && t < 1 && glm::distance(head, eye + t * line) < 0.12f;
    }

    static bool on_screen(glm::vec3 ndc) {
        return std::abs(ndc.x) <= 1 && std::abs(ndc.y) <= 1 && ndc.z > -1 && ndc.z < 1;
    }

    // Where the prop of that name nearest her is drawn: in her hand, or the middle of its
    // shapes.
    std::optional<glm::vec3> prop_at(const engine::Shape& her, double now) const {
        std::optional<glm::vec3> best;
        for (const engine::SceneObject* o : engine_.scene().objects()) {
            if (o->name() != prop_ || !o->active()) continue;
            std::vector<WorldBounds> mine;
            boxes_below(*o, mine);
            if (mine.empty()) continue;
            glm::vec3 at;
            if (const auto held = desktop::HeldProps::world(*o, now)) {
                at = (*held)[3];
            } else {
                WorldBounds box{glm::vec3(1e9f), glm::vec3(-1e9f)};
                for (const WorldBounds& b : mine) {
                    box.lo = glm::min(box.lo, b.lo);
                    box.hi = glm::max(box.hi, b.hi);
                }
                at = (box.lo + box.hi) * 0.5f;
            }
            const glm::vec3 her_at = her.object().position();
            if (!best || glm::distance(at, her_at) < glm::distance(*best, her_at)) best = at;
        }
        return best;
    }

    // The root counts as within itself.
    static bool is_within(const engine::SceneObject& o, const engine::SceneObject& root) {
        for (const engine::SceneObject* p = &o; p; p = p->parent())
            if (p == &root) return true;
        return false;
    }

    static std::string text(glm::vec3 v) {
        std::ostringstream out;
        out << v.x << "," << v.y << "," << v.z;
        return out.str();
    }

    engine::Engine& engine_;
    const char* prop_;
    const engine::Scene* scene_ = nullptr;
    desktop::SceneShapes shapes_;
    std::vector<desktop::WallBox> walls_;
    std::vector<const engine::Collider*> solids_;
    std::vector<const engine::Shape*> shapes_all_;
    std::map<std::string, std::string> faults_;
    int frames_ = 0, payoff_frames_ = 0;
    double first_ = -1, last_ = 0;
};

struct CutSceneFrames : ::testing::TestWithParam<Film> {};

// The keys are set before the load so that game_play starts on the chosen level. The wait runs
// half a second past the film's length, so its last frames are inspected too.
std::string intro_script(const Film& f, double seconds) {
    std::ostringstream s;
    s << "set key SelectMode " << f.mode << "\nset key SelectLevel " << f.level << "\n"
      << "load game_play\nuntil active level_handeling.ok_btn within 10\n"
      << "tap playUI.press_ok\nframes 1\nwait " << seconds + 0.5 << "\n";
    return s.str();
}

TEST_P(CutSceneFrames, TheEyeIsInTheOpenAndEveryPropRestsOrIsInHerHand) {
    const Film& film = GetParam();
    auto engine = desktop_testing::game_engine();
    const n_level_handeling::LevelRow* row = n_level_handeling::find_level(film.mode, film.level);
    ASSERT_NE(row, nullptr);

    app::ParseResult parsed;
    if (film.ending) {
        ASSERT_NE(film.prop, nullptr) << "no prop named for the ending's payoff";
        const std::string file = std::string(DESKTOP_TEST_DIR) + "/../playtests/quest_m" +
                                 std::to_string(film.mode) + "l" + std::to_string(film.level) +
                                 ".play";
        parsed = app::parse_playtest_file(file, app::default_scenes_dir());
    } else {
        parsed = app::parse_playtest("intro.play", intro_script(film, row->cut_scene_seconds),
                                     app::default_scenes_dir());
    }
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();

    engine->log().keep_lines(true); // the quests expect log lines
    Inspector inspector(*engine, film.prop);
    const app::ScriptResult r = app::run_script(*engine, parsed.script, 60, [&](engine::Engine& e) {
        inspector.frame(engine::ticks_to_seconds(e.time().unscaled_now()));
        return true;
    });
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message;
    std::cout << film.what << ": " << inspector.frames() << " frames from " << inspector.first()
              << " s to " << inspector.last() << " s\n";
    const double least = film.ending ? 4.0 : row->cut_scene_seconds - 0.5;
    EXPECT_GT(inspector.frames(), static_cast<int>(least * 60));
    if (film.ending) {
        EXPECT_GT(inspector.payoff_frames(), 60) << "her reaction lasts a second";
    }
    EXPECT_TRUE(inspector.faults().empty()) << inspector.faults();
}

// What each ending's prank comes down to, by level: the prop its payoff shows.
const char* payoff_prop(int mode, int level) {
    static const std::map<std::pair<int, int>, const char*> props = {
        {{1, 1}, "trapinHand"},  {{1, 2}, "bowl_in_hand"},   {{1, 3}, "break_screen"},
        {{2, 1}, "Bed"},         {{2, 2}, "pizza_in_hand"},  {{2, 3}, "oil_place"},
        {{3, 1}, "pilloPlaced"}, {{3, 2}, "LockedCupboard"}, {{3, 3}, "cake_onTable"},
        {{3, 4}, "spiderinHand"}};
    const auto it = props.find({mode, level});
    return it == props.end() ? nullptr : it->second;
}

// Every level's intro, then every level's ending.
std::vector<Film> films() {
    std::vector<Film> out;
    for (bool ending : {false, true})
        for (const n_level_handeling::LevelRow& row : n_level_handeling::level_catalogue())
            out.push_back({"m" + std::to_string(row.mode) + "l" + std::to_string(row.level) +
                               (ending ? "_ending" : "_intro"),
                           row.mode, row.level, ending,
                           ending ? payoff_prop(row.mode, row.level) : nullptr});
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, CutSceneFrames, ::testing::ValuesIn(films()),
                         [](const ::testing::TestParamInfo<Film>& i) { return i.param.what; });

} // namespace

namespace {

// Mode 3 level 3's ending as drawn when the sparkler bursts: the cake on the dining table, the
// sparkler set into the cake (its foot under the cake's top), not standing on it.
TEST(CutSceneProps, TheSparklerStandsInTheCakeOnTheTable) {
    auto engine = desktop_testing::game_engine();
    engine->log().keep_lines(true); // the quest expects log lines
    const app::ParseResult parsed = app::parse_playtest_file(
        std::string(DESKTOP_TEST_DIR) + "/../playtests/quest_m3l3.play", app::default_scenes_dir());
    ASSERT_TRUE(parsed.errors.empty()) << parsed.errors.front();
    int shown = 0;
    // Its box as drawn: where PropPlace moves it.
    const auto drawn = [](const engine::SceneObject& o) {
        const engine::Shape& s = *o.get<engine::Shape>();
        WorldBounds b = desktop::world_bounds(o, s.center, s.size);
        const glm::vec3 moved =
            glm::vec3(desktop::PropPlace::world(o)[3] - desktop::world_matrix(o)[3]);
        b.lo += moved;
        b.hi += moved;
        return b;
    };
    const app::ScriptResult r = app::run_script(*engine, parsed.script, 60, [&](engine::Engine& e) {
        const engine::SceneObject* stick = e.scene().at_path("/Levels/M3L3/m3l3SparkleOnCake");
        const engine::SceneObject* cake = e.scene().at_path("/LevelObjects/cake_onTable");
        const engine::SceneObject* table = e.scene().at_path("/House/First/DiningRoom/Table/Top");
        if (!stick || !stick->active() || !cake || !table) return true;
        if (e.scene().name() != "game_play") return true;
        const WorldBounds s = drawn(*stick), c = drawn(*cake), t = drawn(*table);
        ++shown;
        EXPECT_NEAR(c.lo.y, t.hi.y, 0.01f) << "the cake on the table's top";
        EXPECT_GT(s.lo.x, c.lo.x);
        EXPECT_LT(s.hi.x, c.hi.x);
        EXPECT_GT(s.lo.z, c.lo.z);
        EXPECT_LT(s.hi.z, c.hi.z);
        EXPECT_LT(s.lo.y, c.hi.y - 0.03f) << "its foot in the cake";
        EXPECT_GT(s.lo.y, c.lo.y) << "not through it";
        return true;
    });
    ASSERT_TRUE(r.passed) << r.line << ": " << r.message;
    EXPECT_GT(shown, 60);
}

} // namespace
