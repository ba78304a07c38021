/*
 * Follows a planned path by setting the motor's view and forward input once a frame. plan() must
 * come first: it fixes the spot, the corners and the progress record that steer() works from.
 * steer() drops corners already reached, plans again when the remaining distance stops shrinking,
 * then turns and walks.
 */
#include "app/walker/PlayerWalker.h"

#include "engine/navigation/Navigation.h"
#include "engine/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace app {
namespace {

float across(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Progress smaller than this is not progress: a capsule pressed into a wall jitters.
constexpr float kProgress = 0.05f;

} // namespace

bool PlayerWalker::plan(const engine::Navigation& nav, glm::vec3 feet, glm::vec3 goal) {
    // Kept for planning again in steer(), so the mesh must outlive the walk.
    nav_ = &nav;
    corners_.clear();
    const auto spot = nav.nearest(goal);
    if (!spot) return false;
    spot_ = *spot;
    corners_ = nav.path(feet, spot_);
    // Corner 0 is where the path starts, so the walk aims at corner 1 when there is one.
    next_ = corners_.size() > 1 ? 1 : 0;
    best_ = std::numeric_limits<float>::infinity();
    stalled_ = 0;
    return !corners_.empty();
}

bool PlayerWalker::arrived(glm::vec3 feet) const {
    return across(feet, spot_) <= arrive_within && std::abs(feet.y - spot_.y) <= climb_within;
}

// Distance to the next corner, measured flat, plus the length of the legs after it. Needs at least
// one corner.
float PlayerWalker::left_from(glm::vec3 feet) const {
    float d = across(feet, corners_[next_]);
    for (std::size_t i = next_ + 1; i < corners_.size(); ++i)
        d += glm::distance(corners_[i - 1], corners_[i]);
    return d;
}

bool PlayerWalker::steer(engine::CharacterMotor& motor, glm::vec3 feet, double seconds) {
    if (corners_.empty() || arrived(feet)) {
        motor.move = {0, 0};
        return !corners_.empty();
    }
    // The last corner is never dropped, so next_ stays a valid index.
    while (next_ + 1 < corners_.size() && across(feet, corners_[next_]) <= corner_within)
        ++next_;

    const float left = left_from(feet);
    // With best_ at 2.00 m, 1.97 m left still counts as stalled and 1.94 m as progress. After
    // planning best_ is infinite, so the first frame always counts.
    if (left < best_ - kProgress) {
        best_ = left;
        stalled_ = 0;
    } else if ((stalled_ += seconds) > stuck_after && nav_) {
        // Pushed off the way (a door, a wall slid along): a fresh path from here.
        if (auto fresh = nav_->path(feet, spot_); !fresh.empty()) {
            corners_ = std::move(fresh);
            next_ = corners_.size() > 1 ? 1 : 0;
        }
        // Reset even when no fresh path was found: the old corners stay and the next try waits
        // another stuck_after seconds.
        best_ = std::numeric_limits<float>::infinity();
        stalled_ = 0;
    }

    const glm::vec3 to = corners_[next_] - feet;
    // Straight above or below the corner there is no direction to face, so the view stays as it
    // was.
    if (std::hypot(to.x, to.z) > 1e-4f)
        motor.set_view(glm::degrees(std::atan2(to.x, to.z)), motor.pitch());
    // By default 0.3 m left gives half input, while 0.1 m would give 0.17 and is raised to 0.25.
    motor.move = {0, std::clamp(left_from(feet) / ease_from, slowest, 1.0f)};
    return false;
}

} // namespace app
