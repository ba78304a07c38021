#include "game/teacher/m3l3CharSit.h"

namespace game {

namespace {
constexpr double kBurstAfter = 7.0;
} // namespace

void m3l3CharSit::bind(engine::ClassBuilder<m3l3CharSit>& c) {
    c.field("cakebomb", &m3l3CharSit::cakebomb);
    c.field("m_cakebomb", &m3l3CharSit::m_cakebomb);
    c.op("PlayParticle", &m3l3CharSit::PlayParticle);
}

// Counts from the swap that shows her, not from the start of the cut scene.
void m3l3CharSit::start() {
    invoke("PlayParticle", kBurstAfter);
}

void m3l3CharSit::PlayParticle() {
    cakebomb->play();
    m_cakebomb->play();
}

} // namespace game
