/*
 * Swaps objects on the table for their copies in her hand: the book 5.3 s after start(), the
 * spider 1 s later, at 6.3 s.
 */
#include "game/teacher/m3l4CharSit.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace game {

namespace {
constexpr double kBookAfter = 5.3, kSpiderAfter = 1.0;
} // namespace

void m3l4CharSit::bind(engine::ClassBuilder<m3l4CharSit>& c) {
    c.field("bookinHand", &m3l4CharSit::bookinHand);
    c.field("BookOnTable", &m3l4CharSit::BookOnTable);
    c.field("spiderinHand", &m3l4CharSit::spiderinHand);
    c.field("spiderOnTable", &m3l4CharSit::spiderOnTable);
}

void m3l4CharSit::start() {
    start_routine(PickPaper());
}

engine::Routine m3l4CharSit::PickPaper() {
    co_await engine::wait(kBookAfter);
    // No wait separates showing one copy from hiding the other, so both changes fall in the same
    // resumption.
    bookinHand->set_active(true);
    BookOnTable->set_active(false);
    co_await engine::wait(kSpiderAfter);
    spiderinHand->set_active(true);
    spiderOnTable->set_active(false);
}

} // namespace game
