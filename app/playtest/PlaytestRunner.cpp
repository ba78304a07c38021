/*
 * Plays parsed scripts against the engine and reports the line at which each one fails.
 * run_playtests parses all files before it plays any, then gives every script a new engine and
 * passes it to run_script. There a ScriptRun takes the commands in order, finds the handler of
 * each in kSteps and the checker of each expectation in kChecks, and lets the game advance through
 * frame(). A Failure thrown on the way ends the script at the line kept in line_; Stopped ends it
 * when the caller's hook asks.
 */
#include "app/playtest/PlaytestRunner.h"

#include "app/playtest/PlaytestParser.h"
#include "app/session/FrameDriver.h"
#include "app/walker/PlayerWalker.h"
#include "app/walker/ViewSpot.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Ui.h"
#include "game/GameClasses.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace app {
namespace {

// The screen `click`, `drag` and `touch` aim at, whatever window (if any) shows the game.
constexpr glm::vec2 kReferenceScreen = {1280, 720};

// Carries the reason a line failed up to run_script. It does not derive from std::exception, so
// the catch blocks that turn the game's exceptions into a Failure let one already thrown pass
// unchanged.
struct Failure {
    std::string message;
};

// Thrown by frame() when the hook returns false. Like Failure it is no std::exception, so it
// reaches run_script without being taken for a fault of the game.
struct Stopped {};

// The outcome of one check. `found` describes what was there instead, and goes into the message
// only when the check does not hold.
struct Verdict {
    bool holds;
    std::string found;
};

std::string quote(const std::string& s) {
    return "\"" + s + "\"";
}

// The tolerance is relative to the larger number: 1000 and 1000.0005 are equal, since 0.0005 is
// below 0.001. Near zero it shrinks away, so 0 equals only 0. The first test also makes equal
// infinities match, whose difference is not a number.
bool approx(double a, double b) {
    return a == b || std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
}

// Empty for anything but the two numeric kinds, such as text; compare then falls back to plain
// equality.
std::optional<double> as_number(const engine::Value& v) {
    if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
}

// Numbers compare across integer and floating kinds, and "less" or "greater" excludes values that
// count as equal: 1.0000001 is not greater than 1, but it is greater or equal.
bool compare(const engine::Value& a, Compare op, const engine::Value& b) {
    auto x = as_number(a), y = as_number(b);
    if (x && y) {
        const bool exact =
            std::holds_alternative<std::int64_t>(a) && std::holds_alternative<std::int64_t>(b);
        // Two integers need an exact match: 1000000 and 1000001 lie within the relative tolerance
        // and would otherwise count as equal.
        const bool eq = exact ? *x == *y : approx(*x, *y);
        switch (op) {
        case Compare::Eq:
            return eq;
        case Compare::Ne:
            return !eq;
        case Compare::Lt:
            return *x < *y && !eq;
        case Compare::Le:
            return *x < *y || eq;
        case Compare::Gt:
            return *x > *y && !eq;
        case Compare::Ge:
            return *x > *y || eq;
        }
    }
    // Values of different kinds, such as a text and a number, are simply unequal: != holds and
    // every other comparison fails.
    if (a.index() != b.index()) return op == Compare::Ne;
    switch (op) {
    case Compare::Eq:
        return a == b;
    case Compare::Ne:
        return a != b;
    default:
        return false; // only numbers are ordered
    }
}

// One pass of one script over one engine. It keeps references to the engine, the script and the
// hook, so all three must outlive it, and it carries state between commands: the frame driver, the
// current line and a held video.
class ScriptRun {
public:
    // Copies the engine's video player before any command can replace it, so that `ads` and the
    // destructor have something to put back.
    ScriptRun(engine::Engine& engine, const Script& script, int fps, const FrameHook& hook)
        : e_(engine), script_(script), frames_(engine, fps), hook_(hook),
          video_player_(engine.video_player) {}
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;
    // The engine outlives the run: its video service is given back as it was.
    ~ScriptRun() { e_.video_player = std::move(video_player_); }

    // Runs the commands in order until one throws; the rest are then not run. line_ is set before
    // the command starts, so a failure anywhere inside it is reported with the right line.
    void run() {
        for (const Command& c : script_.commands) {
            line_ = c.line;
            try {
                execute(c);
            } catch (const std::exception& ex) { // the game's own faults fail the line
                throw Failure{ex.what()};
            }
        }
    }
    int line() const { return line_; }

private:
    using Kind = Command::Kind;
    using Handler = void (ScriptRun::*)(const Command&);
    // A row of kSteps. Several kinds may share a method, which then tells them apart by the
    // command's kind, as `enable` does for Disable.
    struct Step {
        Kind kind;
        Handler run;
    };
    static const Step kSteps[];

    // Handlers that let time pass do it through here, so the hook sees the engine after each of
    // their frames and can end the script by returning false. An empty hook lets the script run to
    // its end.
    void frame() {
        try {
            frames_.frame();
        } catch (const std::exception& ex) {
            throw Failure{ex.what()};
        }
        if (hook_ && !hook_(e_)) throw Stopped{};
    }

    // Fails the line with a readable reason when no scene is loaded, before the engine is asked
    // for one.
    engine::Scene& scene() {
        if (!e_.has_scene()) throw Failure{"no scene is loaded"};
        return e_.scene();
    }

    // Scans kSteps up to the row without a method. A kind with no row does nothing and its line
    // passes, so a new command needs its row there.
    void execute(const Command& c) {
        for (const Step* s = kSteps; s->run; ++s)
            if (s->kind == c.kind) return (this->*s->run)(c);
    }

    // Counted in unscaled time, so that a limit still runs out while the game has set its time
    // scale to 0.
    engine::Ticks deadline(double seconds) const {
        return e_.time().unscaled_now() + engine::seconds_to_ticks(seconds);
    }

    void load(const Command& c) {
        e_.load_scene(c.name);
        frame();
    }
    void frames(const Command& c) {
        for (long long i = 0; i < c.count; ++i)
            frame();
    }
    // Runs whole frames until the time is reached or passed: at 50 frames a second, 0.03 s takes
    // two frames, or 0.04 s. A wait of 0 runs none.
    void wait(const Command& c) {
        const engine::Ticks until = deadline(c.seconds);
        while (e_.time().unscaled_now() < until)
            frame();
    }
    // Checks before the first frame, so something already true costs no time, and again after each
    // frame, including the one that reaches the deadline.
    void until(const Command& c) {
        const engine::Ticks until = deadline(c.seconds);
        Verdict v = check(c.expect);
        while (!v.holds && e_.time().unscaled_now() < until) {
            frame();
            v = check(c.expect);
        }
        if (!v.holds) {
            char within[32];
            std::snprintf(within, sizeof within, "%g", c.seconds);
            throw Failure{"expected " + c.expect.source + " within " + within + " s, got " +
                          v.found};
        }
    }
    // Presses the control directly, without the camera or the pointer, so being hidden behind
    // something does not matter; use `click` for that. It still refuses an inactive object or a
    // control that is not interactable. No frame runs here.
    void press(const Command& c) {
        engine::SceneObject& o = resolve(c.ref);
        auto* b = o.get<engine::Button>();
        if (!b) throw Failure{"expected a control on " + c.ref.text + ", got none"};
        if (!o.active() || !b->interactable)
            throw Failure{"expected an active, interactable control on " + c.ref.text + ", got " +
                          (o.active() ? "one not interactable" : "an inactive one")};
        b->press();
    }
    // Calls the operation on the first component of the class; an argument left out is passed as
    // 0. The class and operation lookups are used without a null check because the parser has
    // already refused unknown names.
    void call(const Command& c) {
        auto comps = scene().components_of(*engine::classes().find(c.name));
        if (comps.empty()) throw Failure{"expected a " + c.name + " in the scene, got none"};
        guarded([&] {
            comps.front()
                ->class_info()
                .operation(c.operation)
                ->call(*comps.front(), c.argument.value_or(0));
        });
    }
    void set_key(const Command& c) {
        e_.profile().set_int(c.name, static_cast<std::int32_t>(std::get<std::int64_t>(c.value)));
    }
    void set_text_key(const Command& c) {
        e_.profile().set_string(c.name, std::get<std::string>(c.value));
    }
    void delete_key(const Command& c) { e_.profile().remove(c.name); }
    // Serves both `enable` and `disable`, for all components of the class in the scene. Unlike
    // `call`, it does not fail when there are none.
    void enable(const Command& c) {
        for (engine::Component* comp : scene().components_of(*engine::classes().find(c.name)))
            comp->set_enabled(c.kind == Kind::Enable);
    }
    // Takes three to five numbers: x, y and z, then yaw, then pitch. With three the view is left
    // as it was; with four the pitch becomes 0.
    void place_at(const Command& c) {
        engine::SceneObject& p = player();
        p.set_position({c.numbers[0], c.numbers[1], c.numbers[2]});
        if (c.numbers.size() > 3) aim(p, c.numbers[3], c.numbers.size() > 4 ? c.numbers[4] : 0);
    }
    void place_ref(const Command& c) { player().set_position(resolve(c.ref).position()); }
    void look_angles(const Command& c) { aim(player(), c.numbers[0], c.numbers[1]); }
    // As the window's controls do: the walking input held for the frames, then let go.
    void move(const Command& c) {
        auto* motor = player().get<engine::CharacterMotor>();
        if (!motor) throw Failure{"expected the player to have a CharacterMotor, got none"};
        const glm::vec2 input(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
        for (long long i = 0; i < c.count; ++i) {
            motor->move = input;
            frame();
        }
        motor->move = {0, 0};
    }
    // Aims at the centre of the collider, not at the object's own position, which may lie
    // elsewhere, such as at its foot.
    void look_ref(const Command& c) { look_at(player(), collider_centre(resolve(c.ref))); }
    void walk_ref(const Command& c) { walk(resolve(c.ref).position(), c.ref.text, c.seconds); }
    void walk_to(const Command& c) {
        char where[96];
        std::snprintf(where, sizeof where, "%g %g %g", c.numbers[0], c.numbers[1], c.numbers[2]);
        walk(glm::vec3(c.numbers[0], c.numbers[1], c.numbers[2]), where, c.seconds);
    }
    // One frame with the primary button pressed at REF's screen point; released after it.
    void click(const Command& c) {
        // Worked out before the input is touched, so an object behind the camera or off the screen
        // fails the line without leaving a button pressed.
        const glm::vec2 at = screen_point(c.ref);
        engine::Input& in = e_.input();
        in.set_screen_size(kReferenceScreen);
        in.set_mouse_position(at);
        in.press_mouse_button(0);
        frame();
        in.release_mouse_button(0);
    }
    // Gives the coming frame exactly this one touch, in place of any that `finger` lines have
    // gathered. The phase comes from the script, so press, hold and release are separate lines.
    void touch(const Command& c) {
        const glm::vec2 at = screen_point(c.ref);
        engine::Input& in = e_.input();
        in.set_screen_size(kReferenceScreen);
        in.set_touches({{c.phase, at}});
        frame();
    }
    void app_pause(const Command& c) { e_.set_application_paused(c.kind == Kind::AppPause); }
    // Any name other than the two tested here counts as failed.
    static engine::AdResult ad_result(const std::string& name) {
        return name == "finished"  ? engine::AdResult::finished
               : name == "skipped" ? engine::AdResult::skipped
                                   : engine::AdResult::failed;
    }
    // With a result name, later videos are answered by the engine's own player with that result.
    // With `held`, requests are caught here and wait for `answer`. The function installed for this
    // captures `this`, which is why it must not stay in the engine after the run. Changing back to
    // a result does not drop a video already held: `answer` can still settle it.
    void ads(const Command& c) {
        if (c.name != "held") {
            e_.ad_result = ad_result(c.name);
            e_.video_player = video_player_;
            return;
        }
        // As the window's video does: it stays until answered, and a second request gives
        // the first up as skipped.
        e_.video_player = [this](const std::string&, engine::AdCallback report) {
            if (held_video_) std::exchange(held_video_, nullptr)(engine::AdResult::skipped);
            held_video_ = std::move(report);
        };
    }
    void answer(const Command& c) {
        if (!held_video_) throw Failure{"expected a rewarded video showing (ads held), got none"};
        // The slot is emptied before the callback runs, so a callback that asks for another video
        // at once can fill it again and have that one kept.
        std::exchange(held_video_, nullptr)(ad_result(c.name));
    }
    // Sets the screen for `mouse` and `finger`, whose coordinates are used as given. A later
    // `click` or `touch` sets it to 1280x720 and leaves it so.
    void screen(const Command& c) {
        e_.input().set_screen_size(
            {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])});
    }
    // Only changes the input and runs no frame, so the game sees it in the frames of a later line.
    // Neither flag set means a plain move; a button pressed here stays down until a line releases
    // it.
    void mouse(const Command& c) {
        engine::Input& in = e_.input();
        in.set_mouse_position({static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])});
        if (c.down) in.press_mouse_button(0);
        if (c.up) in.release_mouse_button(0);
    }
    // Added after the touches already given for the next frame.
    void finger(const Command& c) {
        engine::Input& in = e_.input();
        std::vector<engine::Touch> touches;
        // set_touches takes the whole list, so the touches already there are copied first;
        // otherwise the second finger of a pinch would replace the first.
        for (int i = 0; i < in.touch_count(); ++i)
            touches.push_back(in.touch(i));
        touches.push_back(
            {c.phase, {static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1])}});
        in.set_touches(std::move(touches));
    }
    void clock(const Command& c) { e_.clock().set(*engine::LocalTime::parse(c.name)); }
    // Looks at the present state once, without running a frame. To give the game time, a script
    // uses `until` with the same kind of expectation.
    void expect(const Command& c) {
        Verdict v = check(c.expect);
        if (!v.holds) throw Failure{"expected " + c.expect.source + ", got " + v.found};
    }

    // Where the centre of REF's collider appears through the active camera.
    glm::vec2 screen_point(const Ref& r) {
        engine::SceneObject& o = resolve(r);
        const engine::Camera* cam = engine::Camera::active(scene());
        if (!cam) throw Failure{"expected a live camera in scene " + scene().name() + ", got none"};
        // Projected for the reference screen, so the same script aims at the same pixel whatever
        // size the window has.
        const auto at = cam->world_to_screen_point(collider_centre(o), kReferenceScreen);
        if (!at) throw Failure{"expected " + r.text + " in front of the camera, got it behind"};
        // The edges count as on the screen: 1280 720 passes, while 1281 720 is reported with its
        // rounded position.
        if (at->x < 0 || at->y < 0 || at->x > kReferenceScreen.x || at->y > kReferenceScreen.y) {
            char got[64];
            std::snprintf(got, sizeof got, "%.0f %.0f", at->x, at->y);
            throw Failure{"expected " + r.text + " on the 1280x720 screen, got it at " + got};
        }
        return *at;
    }

    // Runs f and turns an exception of the game into a Failure carrying its text.
    template <class F> void guarded(F&& f) {
        try {
            f();
        } catch (const std::exception& ex) {
            throw Failure{ex.what()};
        }
    }

    // Finds a control by what it does rather than by its name. Controls bound to the same
    // operation may exist several times, for example on different panels, so inactive and greyed
    // ones are passed over and the first usable one is pressed.
    void tap(const Command& c) {
        const engine::ClassInfo& button = *engine::classes().find("Button");
        // Remembers that a binding was seen at all, so the message can tell "there is none" from
        // "none can be pressed now".
        bool bound_somewhere = false;
        for (engine::Component* comp : scene().components_of(button)) {
            auto* b = static_cast<engine::Button*>(comp);
            if (!b->calls(c.name, c.operation, c.argument)) continue;
            bound_somewhere = true;
            if (b->object().active() && b->interactable) {
                guarded([&] { b->press(); });
                return;
            }
        }
        std::string what = c.name + "." + c.operation;
        if (c.argument) what += " " + std::to_string(*c.argument);
        throw Failure{"expected an active, interactable control bound to " + what + ", got " +
                      (bound_somewhere ? "only inactive or greyed ones" : "none")};
    }

    // Writes the field on the first component of the class. A static field belongs to no
    // component, so it is set with a null target and works even when the scene has no such
    // component. A value the field does not take fails the line and names the kind expected.
    void set_field(const Command& c) {
        const engine::ClassInfo& info = *engine::classes().find(c.name);
        const engine::FieldInfo& f = *info.field(c.field);
        engine::Component* target = nullptr;
        if (!f.is_static) {
            auto comps = scene().components_of(info);
            if (comps.empty()) throw Failure{"expected a " + c.name + " in the scene, got none"};
            target = comps.front();
        }
        if (!f.set(target, c.value))
            throw Failure{"expected " + std::string(engine::to_string(f.kind)) + " for " + c.name +
                          "." + c.field + ", got " + engine::to_string(c.value)};
    }

    // Prefers an active player. The second pass returns an inactive one, so that commands can
    // still place it, and `walk` can say that it is inactive rather than missing.
    engine::SceneObject& player() {
        for (engine::SceneObject* o : scene().objects())
            if (o->tag() == "Player" && o->active()) return *o;
        for (engine::SceneObject* o : scene().objects())
            if (o->tag() == "Player") return *o;
        throw Failure{"expected an object tagged \"Player\", got none"};
    }

    // The view camera is the player's first child; without one the player's own eyes.
    static engine::SceneObject& eye(engine::SceneObject& p) {
        return p.children().empty() ? p : *p.children().front();
    }

    // Turns the player to a yaw and pitch in degrees. With a CharacterMotor the angles go through
    // it; otherwise the body takes the yaw and the first child the pitch, which is dropped when
    // there is no child.
    static void aim(engine::SceneObject& p, double yaw, double pitch) {
        if (auto* motor = p.get<engine::CharacterMotor>()) {
            motor->set_view(static_cast<float>(yaw), static_cast<float>(pitch));
            return;
        }
        p.set_local_rotation(
            glm::angleAxis(static_cast<float>(glm::radians(yaw)), glm::vec3(0, 1, 0)));
        // The pitch is negated because a positive turn about +x tips +z downwards: with pitch 30
        // the child turns by -30 degrees, and +z points up at a height of sin 30, or 0.5.
        if (!p.children().empty())
            p.children().front()->set_local_rotation(
                glm::angleAxis(static_cast<float>(glm::radians(-pitch)), glm::vec3(1, 0, 0)));
    }

    static void look_at(engine::SceneObject& p, glm::vec3 target) {
        const ViewAngles v = view_angles(eye(p).position(), target);
        aim(p, v.yaw, v.pitch);
    }

    engine::Navigation& walkable_ground() {
        if (!e_.navigation().ready())
            throw Failure{"expected walkable ground in scene " + scene().name() + ", got none"};
        return e_.navigation();
    }

    // Puts the player at once on a walkable spot that sees the object, no farther away than the
    // first number in metres, and turns it to face the target. No path is walked and no frame
    // runs.
    void go_to(const Command& c) {
        engine::SceneObject& p = player();
        engine::SceneObject& o = resolve(c.ref);
        ViewQuery q;
        q.target = collider_centre(o);
        q.target_object = &o;
        q.player = &p;
        // The eye's place relative to the player's position, taken as it stands now, so that a
        // spot can be judged from eye height before the player is there.
        q.eye_offset = eye(p).position() - p.position();
        q.close_to = p.position();
        q.reach = static_cast<float>(c.numbers[0]);
        // From where the player will stand (a live motor settles it), the aim ray must meet
        // what it can meet: a solid collider that is live; anything else is only to be seen.
        const auto* motor = p.get<engine::CharacterMotor>();
        if (motor && motor->is_live())
            q.stand = [this, motor](glm::vec3 feet) {
                return e_.physics().rest_spot(*motor, feet);
            };
        const auto* body = o.get<engine::Collider>();
        q.by_aim_ray = body && body->is_live() && !body->is_trigger;
        const auto spot = find_view_spot(walkable_ground(), e_.physics(), q);
        if (!spot) {
            char within[32];
            std::snprintf(within, sizeof within, "%g", c.numbers[0]);
            throw Failure{"expected a walkable spot that sees " + c.ref.text + " from at most " +
                          within + " m, got none"};
        }
        // The move comes first: look_at measures the angles from the eye's present position, so
        // turning before moving would aim from the old place.
        p.set_position(*spot);
        look_at(p, q.target);
    }

    // Walks a planned path by steering the motor, one frame at a time. The line passes on arrival
    // and also when the game takes the player away; it fails when there is no path or the time
    // runs out.
    void walk(glm::vec3 goal, const std::string& what, double seconds) {
        engine::SceneObject& p = player();
        auto* motor = p.get<engine::CharacterMotor>();
        if (!motor) throw Failure{"expected a CharacterMotor on " + p.path() + ", got none"};
        if (!p.active()) throw Failure{"expected an active " + p.path() + ", got an inactive one"};
        PlayerWalker walker;
        if (!walker.plan(walkable_ground(), p.position(), goal))
            throw Failure{"expected a walkable way to " + what + ", got none"};
        const engine::Ticks until = deadline(seconds);
        // Kept to notice a change of scene. The player and the motor belong to this scene, so
        // after each frame the scene is compared before either is touched again.
        const engine::Scene* walking_in = &e_.scene();
        while (!walker.steer(*motor, p.position(), frames_.frame_seconds())) {
            // Tested only after steer has said that the player is not there yet, so arriving in
            // the last frame still counts.
            if (e_.time().unscaled_now() >= until) {
                // Lets go of the walking input, which would otherwise stay held in the motor after
                // the failure.
                motor->move = {0, 0};
                char got[96];
                std::snprintf(got, sizeof got, " within %g s, got %.2f m away", seconds,
                              glm::distance(p.position(), walker.spot()));
                throw Failure{"expected to reach " + what + got};
            }
            frame();
            // The game took the player away (an exit, a capture, a new scene): the walk ends.
            if (!e_.has_scene() || &e_.scene() != walking_in || !p.active()) return;
        }
    }

    engine::Component* first_of(const std::string& cls) {
        auto comps = scene().components_of(*engine::classes().find(cls));
        return comps.empty() ? nullptr : comps.front();
    }

    // Returns null when nothing matches, so that checks can report it as a result; resolve turns
    // the same null into a failure of the line.
    engine::SceneObject* find(const Ref& r) {
        switch (r.kind) {
        case Ref::Kind::Name:
            return scene().find_any(r.name);
        case Ref::Kind::Tag:
            return scene().find_with_tag(r.name);
        case Ref::Kind::Path:
            return scene().at_path(r.name);
        case Ref::Kind::Class: {
            engine::Component* c = first_of(r.cls);
            return c ? &c->object() : nullptr;
        }
        case Ref::Kind::Field: {
            const engine::FieldInfo& f = *engine::classes().find(r.cls)->field(r.field);
            // A static field is read without a component. Any other needs the first one of its
            // class, and without one the reference names nothing.
            engine::Component* c = f.is_static ? nullptr : first_of(r.cls);
            if (!f.is_static && !c) return nullptr;
            auto objects = f.get_objects(c);
            // A reference without an index means the first object. An index past the end gives
            // null instead of reading outside the list.
            const auto i = static_cast<std::size_t>(r.index.value_or(0));
            return i < objects.size() ? objects[i] : nullptr;
        }
        }
        return nullptr;
    }

    engine::SceneObject& resolve(const Ref& r) {
        if (engine::SceneObject* o = find(r)) return *o;
        throw Failure{r.text + " names no object"};
    }

    // Returns null for two different reasons, a missing object or a missing component, and leaves
    // the reason in `found`. It does not throw, so `until` can keep checking while the object does
    // not exist yet.
    template <class T> T* component_on(const Ref& r, const char* what, std::string& found) {
        engine::SceneObject* o = find(r);
        if (!o) {
            found = r.text + " names no object";
            return nullptr;
        }
        T* t = o->get<T>();
        if (!t) found = o->path() + " has no " + what;
        return t;
    }

    // Null means that the field is static, not that something is missing: a missing component
    // throws.
    engine::Component* holder(const std::string& cls, const engine::FieldInfo& f) {
        if (f.is_static) return nullptr;
        engine::Component* c = first_of(cls);
        if (!c) throw Failure{"expected a " + cls + " in the scene, got none"};
        return c;
    }

    // Brings each source to one of the value kinds compare knows: whole numbers become 64-bit
    // integers and floats become doubles. A missing component throws instead of giving a value, so
    // under `until` it ends the line at once rather than being waited for.
    engine::Value read(const Reading& r) {
        switch (r.kind) {
        case Reading::Kind::Key:
            return std::int64_t{e_.profile().get_int(r.name)};
        case Reading::Kind::TextKey:
            return e_.profile().get_string(r.name);
        case Reading::Kind::TimeScale:
            return e_.time().scale();
        case Reading::Kind::ListenerVolume:
            return double{e_.listener_volume()};
        case Reading::Kind::Scene:
            return e_.has_scene() ? e_.scene().name() : std::string{};
        case Reading::Kind::Volume: {
            std::string found;
            auto* a = component_on<engine::AudioSource>(r.ref, "audio source", found);
            if (!a) throw Failure{"expected an audio source for " + r.text + ", got " + found};
            return double{a->volume};
        }
        case Reading::Kind::Field:
            return read_field(r);
        }
        return {};
    }

    // Reads a whole array's length, one element, one component of a vector, or the plain value. A
    // field with get_ints is an array of numbers, and then either a length or an index must be
    // present, since the index is used without a test.
    engine::Value read_field(const Reading& r) {
        const engine::FieldInfo& f = *engine::classes().find(r.cls)->field(r.field);
        const engine::Component* c = holder(r.cls, f);
        if (f.get_ints) { // an array of numbers
            const std::vector<std::int64_t> numbers = f.get_ints(c);
            if (r.length) return static_cast<std::int64_t>(numbers.size());
            const auto i = static_cast<std::size_t>(*r.index);
            // With three elements the valid indices are 0 to 2; index 3 fails the line and the
            // message gives the count.
            if (i >= numbers.size())
                throw Failure{"expected an element " + std::to_string(i) + " of " + r.cls + "." +
                              r.field + ", got " + std::to_string(numbers.size()) + " elements"};
            return numbers[i];
        }
        if (r.length) return static_cast<std::int64_t>(f.get_objects(c).size());
        const engine::Value v = f.get(c);
        // Picks one number out of a vector, 0 being x. If the value is not a vector, it falls
        // through and is returned whole.
        if (r.component) {
            if (auto* v3 = std::get_if<glm::vec3>(&v)) return double{(*v3)[*r.component]};
            if (auto* v4 = std::get_if<glm::vec4>(&v)) return double{(*v4)[*r.component]};
        }
        return v;
    }

    // The counterpart of execute for expectations. Here a kind without a row gives a verdict that
    // does not hold, so it fails the line instead of passing.
    Verdict check(const Expectation& x) {
        for (const Check* c = kChecks; c->run; ++c)
            if (c->kind == x.kind) return (this->*c->run)(x);
        return {false, "?"};
    }

    using K = Expectation::Kind;
    using Checker = Verdict (ScriptRun::*)(const Expectation&);
    struct Check {
        K kind;
        Checker run;
    };
    static const Check kChecks[];

    Verdict scene_is(const Expectation& x) {
        const std::string name = e_.has_scene() ? e_.scene().name() : "no scene";
        return {name == x.text, name};
    }
    // Answers both `active` and its opposite by comparing the state with the one wanted: for an
    // inactive object both sides are false under Inactive, so it holds. An object that does not
    // exist fails either way.
    Verdict active(const Expectation& x) {
        engine::SceneObject* o = find(x.a);
        if (!o) return {false, x.a.text + " names no object"};
        const bool on = o->active();
        return {on == (x.kind == K::Active), on ? "active" : "inactive"};
    }
    Verdict text(const Expectation& x) {
        std::string found;
        auto* t = component_on<engine::Text>(x.a, "text label", found);
        if (!t) return {false, found};
        const bool holds =
            x.kind == K::Text ? t->text == x.text : t->text.find(x.text) != std::string::npos;
        return {holds, quote(t->text)};
    }
    Verdict interactable(const Expectation& x) {
        std::string found;
        auto* b = component_on<engine::Button>(x.a, "control", found);
        if (!b) return {false, found};
        return {b->interactable == (x.kind == K::Interactable),
                b->interactable ? "interactable" : "not interactable"};
    }
    Verdict colour(const Expectation& x) {
        std::string found;
        auto* img = component_on<engine::Image>(x.a, "image", found);
        if (!img) return {false, found};
        bool holds = true;
        // Each of the four channels, alpha included, must match within the relative tolerance, so
        // a wanted 0 has to be exactly 0.
        for (int i = 0; i < 4; ++i)
            holds = holds && approx(img->colour[i], x.colour[i]);
        return {holds, engine::to_string(engine::Value{img->colour})};
    }
    // A sound or a particle effect: playing when either on REF plays.
    Verdict playing(const Expectation& x) {
        engine::SceneObject* o = find(x.a);
        if (!o) return {false, x.a.text + " names no object"};
        auto* sound = o->get<engine::AudioSource>();
        auto* particles = o->get<engine::ParticleSystem>();
        if (!sound && !particles)
            return {false, o->path() + " has no audio source or particle system"};
        // Either source is enough, so "silent" needs both to be still; a component that the object
        // lacks counts as not playing.
        const bool on = (sound && sound->playing()) || (particles && particles->playing());
        return {on == (x.kind == K::Playing), on ? "playing" : "silent"};
    }
    Verdict flag(const Expectation& x) {
        std::string found;
        auto* anim = component_on<engine::Animator>(x.a, "animation state machine", found);
        if (!anim) return {false, found};
        const bool on = anim->get_bool(x.text);
        return {on == x.flag, on ? "true" : "false"};
    }
    // Tells whether the Animator is enabled, not whether anything moves at this moment.
    Verdict animating(const Expectation& x) {
        std::string found;
        auto* anim = component_on<engine::Animator>(x.a, "animation state machine", found);
        if (!anim) return {false, found};
        return {anim->enabled() == (x.kind == K::Animating),
                anim->enabled() ? "animating" : "not animating"};
    }
    // Finds the first kept line that contains the text. It depends on the log keeping its lines,
    // which run_playtests turns on.
    Verdict log(const Expectation& x) {
        const std::string* hit = nullptr;
        for (const auto& l : e_.log().lines())
            if (l.text.find(x.text) != std::string::npos) {
                hit = &l.text;
                break;
            }
        if (x.kind == K::Log) {
            // Only a positive check that succeeds does this; looking for the absence of a line
            // leaves the log alone. Afterwards `hit` is only tested against null, because the line
            // it points to may be gone.
            if (hit) e_.log().forget();
            return {hit != nullptr, "no such line"};
        }
        return {hit == nullptr, hit ? quote(*hit) : ""};
    }
    // Measured between the two objects' positions in all three directions, so a difference in
    // height counts and the size of their colliders does not. If both are missing, the first is
    // named.
    Verdict distance(const Expectation& x) {
        engine::SceneObject* a = find(x.a);
        engine::SceneObject* b = find(x.b);
        if (!a || !b) return {false, (a ? x.b.text : x.a.text) + " names no object"};
        const double d = glm::length(a->position() - b->position());
        return {compare(engine::Value{d}, x.compare, x.constant),
                engine::to_string(engine::Value{d})};
    }
    Verdict quit(const Expectation&) { return {e_.quit_requested(), "no request to quit"}; }
    // Compares a reading with the script's constant or with a second reading. Both are read with
    // no frame between them, so they belong to the same moment.
    Verdict reading(const Expectation& x) {
        const engine::Value v = read(x.reading);
        if (!x.other) return {compare(v, x.compare, x.constant), engine::to_string(v)};
        const engine::Value w = read(*x.other);
        return {compare(v, x.compare, w), engine::to_string(v) + " and " + engine::to_string(w)};
    }

    engine::Engine& e_;
    const Script& script_;
    FrameDriver frames_;
    // A reference to the caller's hook, not a copy.
    const FrameHook& hook_;
    // The script line being run; 0 until the first command starts.
    int line_ = 0;
    std::function<void(const std::string&, engine::AdCallback)> video_player_; // the engine's own
    engine::AdCallback held_video_; // `ads held`: the video showing, until `answer`
};

// The row with a null method ends the scan and its kind is never looked at, so new rows go above
// it.
const ScriptRun::Step ScriptRun::kSteps[] = {
    {Kind::Load, &ScriptRun::load},
    {Kind::Frames, &ScriptRun::frames},
    {Kind::Wait, &ScriptRun::wait},
    {Kind::Until, &ScriptRun::until},
    {Kind::Tap, &ScriptRun::tap},
    {Kind::Press, &ScriptRun::press},
    {Kind::Call, &ScriptRun::call},
    {Kind::SetKey, &ScriptRun::set_key},
    {Kind::SetTextKey, &ScriptRun::set_text_key},
    {Kind::DeleteKey, &ScriptRun::delete_key},
    {Kind::SetField, &ScriptRun::set_field},
    {Kind::Enable, &ScriptRun::enable},
    {Kind::Disable, &ScriptRun::enable},
    {Kind::PlaceAt, &ScriptRun::place_at},
    {Kind::PlaceRef, &ScriptRun::place_ref},
    {Kind::LookRef, &ScriptRun::look_ref},
    {Kind::LookAngles, &ScriptRun::look_angles},
    {Kind::Move, &ScriptRun::move},
    {Kind::Goto, &ScriptRun::go_to},
    {Kind::WalkRef, &ScriptRun::walk_ref},
    {Kind::WalkTo, &ScriptRun::walk_to},
    {Kind::Click, &ScriptRun::click},
    {Kind::Touch, &ScriptRun::touch},
    {Kind::AppPause, &ScriptRun::app_pause},
    {Kind::AppResume, &ScriptRun::app_pause},
    {Kind::Ads, &ScriptRun::ads},
    {Kind::Answer, &ScriptRun::answer},
    {Kind::Screen, &ScriptRun::screen},
    {Kind::Mouse, &ScriptRun::mouse},
    {Kind::Finger, &ScriptRun::finger},
    {Kind::Clock, &ScriptRun::clock},
    {Kind::Expect, &ScriptRun::expect},
    {Kind::Expect, nullptr},
};

// Ends with a null method like kSteps. Opposite expectations share one checker, which reads the
// wanted side from the expectation's kind.
const ScriptRun::Check ScriptRun::kChecks[] = {
    {K::Scene, &ScriptRun::scene_is},
    {K::Active, &ScriptRun::active},
    {K::Inactive, &ScriptRun::active},
    {K::Text, &ScriptRun::text},
    {K::TextContains, &ScriptRun::text},
    {K::Interactable, &ScriptRun::interactable},
    {K::NotInteractable, &ScriptRun::interactable},
    {K::Colour, &ScriptRun::colour},
    {K::Playing, &ScriptRun::playing},
    {K::Silent, &ScriptRun::playing},
    {K::Flag, &ScriptRun::flag},
    {K::Animating, &ScriptRun::animating},
    {K::NotAnimating, &ScriptRun::animating},
    {K::Log, &ScriptRun::log},
    {K::NoLog, &ScriptRun::log},
    {K::Distance, &ScriptRun::distance},
    {K::Quit, &ScriptRun::quit},
    {K::Reading, &ScriptRun::reading},
    {K::Reading, nullptr},
};

} // namespace

// Turns the ways a script can end into a result: at the end of the commands, at a failure with its
// line and reason, or stopped by the hook.
ScriptResult run_script(engine::Engine& engine, const Script& script, int fps,
                        const FrameHook& after_frame) {
    // Declared outside the try block, so the handler can still ask it for the line. Its destructor
    // gives the engine its video player back however the script ended.
    ScriptRun run(engine, script, fps, after_frame);
    ScriptResult result;
    try {
        run.run();
    } catch (const Failure& f) {
        result = {false, false, run.line(), f.message};
    } catch (const Stopped&) {
        result.stopped = true;
    }
    return result;
}

// Returns 0 when all scripts pass, 1 when any fails, and 2 when a file has errors or an engine
// cannot be made.
int run_playtests(const std::vector<std::string>& files, const RunOptions& options,
                  std::ostream& out) {
    // Must come before parsing, because the parser checks the class, field and operation names in
    // the scripts against the registered classes.
    game::register_game_classes();
    const std::string scenes = scenes_dir_or_default(options.session.scenes_dir);
    std::vector<Script> scripts;
    bool unreadable = false;
    for (const std::string& f : files) {
        ParseResult r = parse_playtest_file(f, scenes);
        for (auto& err : r.errors)
            out << err << "\n";
        unreadable = unreadable || !r.errors.empty();
        scripts.push_back(std::move(r.script));
    }
    // Tested only after all files have been read, so their errors appear together, and no script
    // is played when one of them is faulty.
    if (unreadable) return 2;

    int passed = 0, failed = 0;
    for (const Script& s : scripts) {
        // Static fields belong to the classes and outlive an engine; without this a script would
        // start with the values the one before it left.
        engine::classes().reset_statics();
        std::unique_ptr<engine::Engine> engine;
        try {
            // Made anew for each script from the same options. If this fails, the whole run ends
            // with 2 and no count is printed.
            engine = make_engine(options.session);
        } catch (const std::exception& ex) {
            out << "prankhouse: " << ex.what() << "\n";
            return 2;
        }
        // Needed by the log checks, which search the kept lines.
        engine->log().keep_lines(true);
        if (options.log)
            engine->log().set_sink([&out](const engine::Log::Line& l) {
                char stamp[32];
                std::snprintf(stamp, sizeof stamp, "[%.3f] ", l.seconds);
                out << stamp << l.text << std::endl;
            });
        // No hook is passed, so nothing here can stop a script early. A failed one is reported and
        // the next still runs.
        const ScriptResult r = run_script(*engine, s, options.fps);
        if (r.passed) {
            ++passed;
        } else {
            out << s.file << ":" << r.line << ": " << r.message << std::endl;
            ++failed;
        }
    }
    out << passed << " passed, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
}

} // namespace app
