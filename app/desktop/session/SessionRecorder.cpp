/*
 * Writes a played session down as text commands for a replay. For each engine frame, before starts
 * frame_ afresh with focus and pointer lines, the callback from pressing adds button presses, and
 * after reads the player's movement and view. A frame with nothing new only lengthens the current
 * run; any other closes the run and begins the next. Finished lines are in lines_, while the open
 * run stays in idle_move_ and idle_frames_ until flush_idle writes it.
 */
#include "app/desktop/session/SessionRecorder.h"

#include "app/desktop/input/PlayControls.h"
#include "engine/Engine.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/platform/Input.h"
#include "engine/ui/Ui.h"

#include <cstdio>
#include <fstream>

namespace desktop {
namespace {

std::string num(double v) {
    // Nine significant digits are enough to bring a float back exactly.
    char s[40];
    std::snprintf(s, sizeof s, "%.9g", v);
    return s;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

SessionRecorder::SessionRecorder(engine::Engine& engine, std::uint64_t seed,
                                 const std::string& clock) {
    // The starting state goes in ahead of any frame, since the replay has to have it before the
    // scene loads.
    lines_.push_back("# run: --seed " + std::to_string(seed) + " --clock " + clock);
    lines_.push_back("# Recorded in the window by prankhouse play --record, one frame at 1/60 s.");
    // The clock again as a command: `prankhouse run FILE` alone starts at its own default.
    lines_.push_back("clock " + clock);
    lines_.push_back("ads held");
    // The profile as it was: a replay starts from a fresh one.
    for (const auto& e : engine.profile().list()) {
        if (e.number)
            lines_.push_back("set key " + e.key + " " + std::to_string(*e.number));
        else if (e.text)
            lines_.push_back("set text-key " + e.key + " " + quoted(*e.text));
    }
}

std::string SessionRecorder::ref_of(const engine::Scene& scene, const engine::Button& button) {
    const engine::SceneObject& o = button.object();
    const std::string& name = o.name();
    // Where another live control of that name comes first (each panel has its Close), the
    // path says which one.
    if (scene.find_any(name) != &o)
        if (std::string path = o.path(); path.find_first_of(" \t\"#") == std::string::npos)
            return path;
    // A name with a blank or a quote is quoted to stay one word: Close gives #Close, Big Door
    // gives #"Big Door".
    return name.find_first_of(" \t\"") == std::string::npos ? "#" + name : "#" + quoted(name);
}

void SessionRecorder::before(engine::Engine& engine) {
    // Drops the last frame's lines, so presses must come between this call and after, or they are
    // lost.
    frame_.clear();
    // Focus lost or gained before the frame reaches the behaviours at once, as `app` does.
    if (engine.application_paused() != paused_) {
        // On the first frame the line goes straight to lines_, because after returns early then
        // and does not copy frame_.
        paused_ = engine.application_paused();
        (first_ ? lines_ : frame_).push_back(paused_ ? "app pause" : "app resume");
    }
    // The first frame loads the first scene: the `load` line stands for it.
    if (first_ || !engine.has_scene()) return;
    pointer(engine.input());
}

PlayControls::Pressing SessionRecorder::pressing() {
    // The callback holds this recorder's pointer, so the recorder must outlive it.
    return [this](const engine::Button& b, const ControlNames* by) {
        frame_.push_back(by ? "tap " + by->cls + "." + by->operation
                            : "press " + ref_of(b.object().scene(), b));
    };
}

void SessionRecorder::pointer(const engine::Input& in) {
    const bool down = in.mouse_button_down(0), held = in.mouse_button(0);
    const glm::vec2 at = in.mouse_position();
    // The mouse's place counts only while the button is pressed or held; fingers each frame.
    const bool mouse = down || held != held_ || (held && mouse_ != at);
    if (!mouse && in.touch_count() == 0) return;
    // A changed size is written ahead of the positions that were measured on it.
    if (in.screen_size() != screen_) {
        screen_ = in.screen_size();
        frame_.push_back("screen " + num(screen_.x) + " " + num(screen_.y));
    }
    if (mouse) {
        std::string line = "mouse " + num(at.x) + " " + num(at.y);
        if (down) line += " down";
        // A press and release within one frame gives both words, "down up"; a release alone is
        // known from held_.
        if (!held && (down || held_)) line += " up";
        frame_.push_back(line);
        mouse_ = at;
        held_ = held;
    }
    // Indexed by the touch's phase, so the order here must follow that enum's.
    static const char* const kPhases[] = {"began", "moved", "stationary", "ended", "canceled"};
    for (int i = 0; i < in.touch_count(); ++i) {
        const engine::Touch& t = in.touch(i);
        frame_.push_back(std::string("finger ") + kPhases[static_cast<int>(t.phase)] + " " +
                         num(t.position.x) + " " + num(t.position.y));
    }
}

void SessionRecorder::answered(engine::AdResult result) {
    // Closes the run first, so that the answer lands after the frames already played.
    flush_idle();
    lines_.push_back(result == engine::AdResult::finished  ? "answer finished"
                     : result == engine::AdResult::skipped ? "answer skipped"
                                                           : "answer failed");
}

void SessionRecorder::flush_idle() {
    if (idle_frames_ == 0) return;
    if (idle_move_ == glm::vec2(0, 0))
        lines_.push_back("frames " + std::to_string(idle_frames_));
    else
        lines_.push_back("move " + num(idle_move_.x) + " " + num(idle_move_.y) + " " +
                         std::to_string(idle_frames_));
    idle_frames_ = 0;
}

void SessionRecorder::after(engine::Engine& engine) {
    if (first_) {
        first_ = false;
        if (engine.has_scene()) lines_.push_back("load " + engine.scene().name());
        return;
    }
    glm::vec2 move{0, 0};
    std::optional<glm::vec2> view;
    if (engine::SceneObject* p = PlayControls::player(engine)) {
        const auto* motor = p->get<engine::CharacterMotor>();
        move = motor->move;
        view = glm::vec2(motor->yaw(), motor->pitch());
    }
    // view_ is empty at the start, so the first view of a player is always written.
    const bool turned = view && (!view_ || *view != *view_);
    // An unfinished run grows in place: three frames without input or movement end up as one line,
    // "frames 3".
    if (!turned && frame_.empty() && move == idle_move_) {
        ++idle_frames_;
        return;
    }
    flush_idle();
    if (turned) {
        lines_.push_back("look " + num(view->x) + " " + num(view->y));
        view_ = view;
    }
    lines_.insert(lines_.end(), frame_.begin(), frame_.end());
    idle_move_ = move;
    // This frame opens the new run itself, after its own lines: a press and then two quiet frames
    // read as the press and "frames 3".
    idle_frames_ = 1;
}

std::string SessionRecorder::text() const {
    std::string out;
    for (const std::string& l : lines_)
        out += l + "\n";
    // Adds the open run without closing it, so the text can be taken in mid-session and recording
    // goes on.
    if (idle_frames_ > 0) {
        if (idle_move_ == glm::vec2(0, 0))
            out += "frames " + std::to_string(idle_frames_) + "\n";
        else
            out += "move " + num(idle_move_.x) + " " + num(idle_move_.y) + " " +
                   std::to_string(idle_frames_) + "\n";
    }
    return out;
}

bool SessionRecorder::write(const std::string& file, std::string* error) const {
    std::ofstream out(file, std::ios::trunc);
    out << text();
    // Flushing brings out write errors before success is reported; a file that failed to open ends
    // up here as well.
    if (!out.flush()) {
        if (error) *error = "cannot write " + file;
        return false;
    }
    return true;
}

} // namespace desktop
