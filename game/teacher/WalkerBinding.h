// The one helper through which the walker classes declare and register what they share:
// the members of the walk under their common names, the common forms of the named
// operations, the trigger table, the scripted start and frame. The classes keep no base in
// common but the behaviour: each opens with one of the declarations below, adds its own
// members, and names its trigger table and forms in `bind`:
//
//   class M2l3_pathFollowerStart : public engine::Behaviour {
//       PLAIN_SCRIPTED_WALKER(M2l3_pathFollowerStart, 0.1f) // the class's default reachDistance
//       engine::AudioSource* pickSound = nullptr;
//       bool is_point3 = false, is_point4 = false;
//   };
//
//   void W::bind(engine::ClassBuilder<W>& c) {
//       WalkerBinding::fields(c, "pickSound", &W::pickSound);
//       WalkerBinding::script(c, kTriggers, form::changex_camera | form::load_next_plain);
//   }
//
// Kinds that several scripts share (CRYING_WALKER, SEAT_SWAP_WALKER) declare their members
// and register them, with their forms, in one call.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Reflection.h"
#include "game/level/camera_follow.h"
#include "game/teacher/WalkerSteps.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <vector>

// What every walker with a navigation agent declares: its registration, the class-level
// fields and its walk (REACH: the class's default reachDistance).
#define WALKER_MEMBERS(NAME, REACH)                                                                \
    ENGINE_CLASS(NAME)                                                                             \
    friend struct ::game::WalkerBinding;                                                           \
                                                                                                   \
public:                                                                                            \
    static void bind(::engine::ClassBuilder<NAME>& c);                                             \
    inline static bool is_player_detected = false;                                                 \
    inline static float speed = 0;                                                                 \
    std::vector<::engine::SceneObject*> path;                                                      \
    float reachDistance = REACH;                                                                   \
    std::int32_t currentPoint = 0;                                                                 \
    ::engine::NavAgent* agent = nullptr;

// ... with a start and a frame of its own.
#define WALKER_CLASS(NAME, REACH)                                                                  \
    WALKER_MEMBERS(NAME, REACH)                                                                    \
    void start() override;                                                                         \
    void update() override;

// What every patrol walker declares besides: the chase and the caught scene's objects. Her
// class-level `is_player_detected` is the flag the teacher's sight line raises.
#define PATROL_WALKER(NAME)                                                                        \
    WALKER_CLASS(NAME, 0.5f)                                                                       \
    ::engine::SceneObject *teacher = nullptr, *player = nullptr, *level_endPlayer = nullptr;       \
    ::engine::SceneObject* canvas = nullptr;                                                       \
    bool is_strt_Walk = false, is_gunshoot = false, is_Sound1 = false;                             \
    ::engine::AudioSource *detected_sound = nullptr, *killSound = nullptr;

// What every scripted walker declares besides: the follow camera it moves and the end of its
// walk; its class-level fields go unused. Its one-shot flags (`is_point1`, `is_point3`,
// `is_point4`) are its own.
#define SCRIPTED_WALKER(NAME, REACH)                                                               \
    WALKER_CLASS(NAME, REACH)                                                                      \
    ::game::camera_follow* camera = nullptr;                                                       \
    bool is_stop = false;

// A scripted walker whose start and frame are the common ones: begin_script, then
// script_frame on the table its `bind` hands to `script`.
#define PLAIN_SCRIPTED_WALKER(NAME, REACH)                                                         \
    WALKER_MEMBERS(NAME, REACH)                                                                    \
    ::game::camera_follow* camera = nullptr;                                                       \
    bool is_stop = false;                                                                          \
    void start() override {                                                                        \
        ::game::WalkerBinding::begin_script(*this);                                                \
    }                                                                                              \
    void update() override {                                                                       \
        ::game::WalkerBinding::script_frame(*this, ::game::WalkerBinding::table<NAME>());          \
    }

// A final walker who cries at the end of her walk (`cries_at`).
#define CRYING_WALKER(NAME)                                                                        \
    PLAIN_SCRIPTED_WALKER(NAME, 0.1f)                                                              \
    ::engine::AudioSource* Crying = nullptr;                                                       \
    bool is_point3 = false, is_point4 = false;

// A final walker whose seated double takes her place at the end of her walk (`sits_at`): the
// walking and the seated teacher and their cameras; the crying she carries goes unused.
#define SEAT_SWAP_WALKER(NAME)                                                                     \
    PLAIN_SCRIPTED_WALKER(NAME, 0.1f)                                                              \
    ::engine::SceneObject *charwalkCam = nullptr, *charwalk = nullptr;                             \
    ::engine::SceneObject *charSitCam = nullptr, *charSit = nullptr;                               \
    ::engine::AudioSource* Crying = nullptr;                                                       \
    bool is_point3 = false, is_point4 = false;

namespace game {

// The common forms of the named operations a class has, or'd together; an operation it writes
// itself it registers with `c.op` before `script`.
using Forms = unsigned;
namespace form {
enum : Forms {
    changex_camera = 1 << 0,    // changex: follow camera offset x := -2
    changex_empty = 1 << 1,     // changex: nothing
    stop_plain = 1 << 2,        // Stop: agent speed 0 and is_stop
    load_next_winning = 1 << 3, // load_next: is_complete, then level_end
    load_next_plain = 1 << 4,   // load_next: level_end (a lost level)
    load_next_empty = 1 << 5,   // load_next: nothing
    pick_paper = 1 << 6,        // PickPaper: the common pick-up routine
    changex_own = 1 << 7,       // changex: the follow camera on her own object, if she has one
};
} // namespace form

struct WalkerBinding {
    // A patrol walker's registration: its members, its trait, and the forms it has.
    template <class W> static void patrol(engine::ClassBuilder<W>& c, Forms forms) {
        shared(c);
        c.field("teacher", &W::teacher);
        c.field("player", &W::player);
        c.field("level_endPlayer", &W::level_endPlayer);
        c.field("canvas", &W::canvas);
        c.field("is_strt_Walk", &W::is_strt_Walk);
        c.field("is_gunshoot", &W::is_gunshoot);
        c.field("detected_sound", &W::detected_sound);
        c.field("killSound", &W::killSound);
        c.field("is_Sound1", &W::is_Sound1);
        c.trait(kPatrolTrait);
        operations(c, forms);
    }

    // A scripted walker's registration, last in its `bind`: its members, the forms it has and
    // its trigger table, which must name only what the class registers (checked here).
    template <class W>
    static void script(engine::ClassBuilder<W>& c, const Triggers& rows, Forms forms) {
        shared(c);
        c.field("camera", &W::camera);
        c.field("is_stop", &W::is_stop);
        if constexpr (requires { &W::target; }) c.field("target", &W::target).optional = true;
        if constexpr (requires { &W::player; }) c.field("player", &W::player).optional = true;
        if constexpr (requires { &W::is_point1; }) c.field("is_point1", &W::is_point1);
        if constexpr (requires { &W::is_point3; }) c.field("is_point3", &W::is_point3);
        if constexpr (requires { &W::is_point4; }) c.field("is_point4", &W::is_point4);
        operations(c, forms);
        table<W>() = rows;
        Triggers all = rows;
        all.insert(all.end(), op_rows<W>().begin(), op_rows<W>().end());
        op_rows<W>().clear();
        const auto faults = check_triggers(c.info(), all);
        for (const std::string& fault : faults)
            std::fprintf(stderr, "%s\n", fault.c_str());
        if (!faults.empty()) std::abort(); // a table that cannot run: stop at start-up
    }

    // A crying walker's registration, the whole of its `bind`: its member, and the forms of a
    // final cut scene whose "load_next" is `load_next` (winning, or empty where the level ends
    // by another's call).
    template <class W>
    static void crying(engine::ClassBuilder<W>& c, const Triggers& rows,
                       Forms load_next = form::load_next_winning) {
        fields(c, "Crying", &W::Crying);
        script(c, rows, form::changex_camera | form::stop_plain | load_next | form::pick_paper);
    }

    // A seat-swap walker's registration, the whole of its `bind`: its members, and the forms
    // of a won final cut scene with changex on her own camera.
    template <class W> static void seat_swap(engine::ClassBuilder<W>& c, const Triggers& rows) {
        fields(c, "charwalkCam", &W::charwalkCam, "charwalk", &W::charwalk, "charSitCam",
               &W::charSitCam, "charSit", &W::charSit, "Crying", &W::Crying);
        script(c, rows,
               form::changex_own | form::stop_plain | form::load_next_winning | form::pick_paper);
    }

    // An operation whose body is rows of actions, like a trigger's; before `script`, which
    // checks them with the table.
    template <class W>
    static void acts_op(engine::ClassBuilder<W>& c, const char* name, std::vector<Act> acts) {
        op_rows<W>().push_back({kPathEnd, nullptr, acts});
        c.op(name, std::function<void(W&)>([acts](W& w) {
                 run_acts(w, acts, [&w](std::string_view operation, double seconds) {
                     w.invoke(operation, seconds);
                 });
             }));
    }

    // A final cut scene's walker that sits at the end of her path: while stopped she holds the
    // heading (degrees about the vertical) and does nothing else.
    template <class W> static void seated_frame(W& w, const Triggers& rows, float heading) {
        if (w.is_stop)
            w.object().set_local_rotation(
                glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
        else
            script_frame(w, rows);
    }

    // The class's own members, as pairs of a name and a member.
    template <class W, class M, class... Rest>
    static void fields(engine::ClassBuilder<W>& c, const char* name, M W::*member, Rest... rest) {
        c.field(name, member);
        if constexpr (sizeof...(rest) > 0) fields(c, rest...);
    }

    // A scripted walker's start: its one-shot flags and is_stop cleared, its agent found and
    // set walking; then the objects of its scene shown and hidden.
    template <class W>
    static void begin_script(W& w, std::initializer_list<engine::SceneObject*> shown = {},
                             std::initializer_list<engine::SceneObject*> hidden = {}) {
        w.is_stop = false;
        if constexpr (requires { w.is_point1; }) w.is_point1 = false;
        if constexpr (requires { w.is_point3; }) w.is_point3 = false;
        if constexpr (requires { w.is_point4; }) w.is_point4 = false;
        w.agent = w.object().template get<engine::NavAgent>();
        if (w.agent) w.agent->speed = kWalkSpeed;
        for (engine::SceneObject* o : shown)
            o->set_active(true);
        for (engine::SceneObject* o : hidden)
            o->set_active(false);
    }

    // The start of a final cut scene's walker whose scene sets her path part-way: from its
    // first waypoint again, with the reach she starts with.
    template <class W> static void begin_afresh(W& w, float reach) {
        w.currentPoint = 0;
        w.reachDistance = reach;
        begin_script(w);
    }

    template <class W> static void script_frame(W& w, const Triggers& rows) {
        if (w.is_stop || !w.agent) return;
        waypoint_step(w.object(), *w.agent, w.path, w.currentPoint, w.reachDistance);
        run_triggers(
            w, w.currentPoint, w.path.size(), rows,
            [&w](std::string_view operation, double seconds) { w.invoke(operation, seconds); });
    }

    template <class W> static void patrol_frame(W& w) {
        if (!w.is_strt_Walk || !w.agent || w.path.empty()) return;
        game::patrol_frame({w.object(), *w.agent, w.path, w.currentPoint, w.reachDistance,
                            W::is_player_detected, w.is_Sound1, w.teacher, w.player,
                            w.level_endPlayer, w.canvas, w.detected_sound, w.killSound});
    }

    // What the direct-move walker shares with the others.
    template <class W> static void shared(engine::ClassBuilder<W>& c) {
        if constexpr (requires { &W::is_player_detected; })
            c.static_field("is_player_detected", &W::is_player_detected);
        c.static_field("speed", &W::speed);
        c.field("path", &W::path);
        c.field("reachDistance", &W::reachDistance);
        c.field("currentPoint", &W::currentPoint);
    }

    // The trigger table the class handed to `script`, for the common frame.
    template <class W> static Triggers& table() {
        static Triggers rows;
        return rows;
    }

private:
    template <class W> static Triggers& op_rows() {
        static Triggers rows; // an operation's rows, kept for `script` to check
        return rows;
    }

    template <class W> static void operations(engine::ClassBuilder<W>& c, Forms f) {
        using Body = std::function<void(W&)>;
        if (f & form::changex_camera)
            c.op("changex", Body([](W& w) {
                     if constexpr (requires { w.camera; }) change_x(*w.camera);
                 }));
        if (f & form::changex_empty) c.op("changex", Body([](W&) {}));
        if (f & form::changex_own)
            c.op("changex", Body([](W& w) {
                     if (auto* follow = w.object().template get<camera_follow>()) change_x(*follow);
                 }));
        if (f & form::stop_plain)
            c.op("Stop", Body([](W& w) {
                     if constexpr (requires { w.is_stop; }) stop_walk(w.agent, w.is_stop);
                 }));
        if (f & form::load_next_winning)
            c.op("load_next", Body([](W& w) { win_level(w.engine()); }));
        if (f & form::load_next_plain)
            c.op("load_next", Body([](W& w) { lose_level(w.engine()); }));
        if (f & form::load_next_empty) c.op("load_next", Body([](W&) {}));
        if (f & form::pick_paper)
            c.op("PickPaper", Body([](W& w) { w.start_routine(pick_paper(w.object(), w.agent)); }));
    }
};

} // namespace game
