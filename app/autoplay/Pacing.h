// How the self-playing player paces itself: how often it looks again, how long it waits,
// how far it goes out of its way.
#pragma once

namespace app::pacing {

inline constexpr float kCapsule = 0.3f;      // the player's radius, metres
inline constexpr double kRefreshWay = 0.25;  // seconds between fresh looks at the way ahead
inline constexpr double kStarLook = 0.2;     // seconds between looks round for stars
inline constexpr double kNoProgress = 4;     // seconds a walk may get no nearer
inline constexpr int kBlockedTries = 5;      // fresh spots for a step that stays blocked
inline constexpr double kAimFor = 0.6;       // seconds to wait for the button to go live
inline constexpr int kAimTries = 4;          // spots to aim from before giving up
inline constexpr double kAwaitFor = 8;       // seconds for a press to show its effect
inline constexpr double kRethinkHold = 0.25; // seconds between looks while waiting for her
inline constexpr double kBypassAhead = 8;    // seconds of a way round her kept out of her sight
inline constexpr double kFleeRethink = 1.0;  // seconds between choices of where to run
inline constexpr double kDoorLoss = 0.8;     // seconds lost at a shut door
inline constexpr double kWatchEvery = 0.1;   // seconds between looks at where she will look
inline constexpr double kLookAhead = 3.0;    // seconds of the way ahead kept out of her sight
inline constexpr double kStandAhead = 1.5;   // seconds a standing player looks ahead
inline constexpr float kAsideNear = 6, kAsideFar = 14; // metres to look for a spot out of her way

} // namespace app::pacing
