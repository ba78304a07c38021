#include "app/desktop/render/SceneRenderer.h"

#include "app/desktop/render/CameraGuard.h"
#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/CatFigure.h"
#include "app/desktop/render/ContactShadows.h"
#include "app/desktop/render/CutFraming.h"
#include "app/desktop/render/FigurePlace.h"
#include "app/desktop/render/FigurePose.h"
#include "app/desktop/render/HeldProps.h"
#include "app/desktop/render/KidFigure.h"
#include "app/desktop/render/LevelParticles.h"
#include "app/desktop/render/MeshBuilder.h"
#include "app/desktop/render/ParticleField.h"
#include "app/desktop/render/RoomGrid.h"
#include "app/desktop/render/RoomLights.h"
#include "app/desktop/render/SightCone.h"
#include "app/desktop/render/SurfacePatterns.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Shape.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace desktop {
namespace {

// Without a version line: ShaderProgram gives the context's own.
const char* kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_colour;
layout(location = 3) in float a_material;
uniform mat4 u_view_projection;
// Every triangle is flat-shaded in one colour: its corners agree, so nothing is interpolated.
flat out vec3 v_normal;
flat out vec3 v_colour;
out vec3 v_world;
flat out int v_material;
void main() {
    v_material = int(a_material + 0.5);
    v_normal = a_normal;
    v_colour = a_colour;
    v_world = a_position;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

const char* kFragmentShader = R"(
// The cells' room lists are 32-bit words, and the world is metres wide: full precision.
precision highp float;
precision highp int;
flat in vec3 v_normal;
flat in vec3 v_colour;
in vec3 v_world;
flat in int v_material;
uniform mediump sampler2DArray u_surface;
uniform float u_metres[16];
uniform float u_gain;
uniform float u_exposure;
uniform vec3 u_light;
uniform vec3 u_eye;
uniform vec3 u_sky;
uniform float u_unlit;
uniform float u_alpha;
uniform int u_lamps;
uniform vec3 u_lamp[32];
uniform vec3 u_room_lo[32];
uniform vec3 u_room_hi[32];
uniform highp usampler2D u_grid;
uniform vec2 u_grid_origin;
uniform float u_grid_scale;
uniform vec2 u_grid_cells;
out vec4 frag;
void main() {
    vec3 n = v_normal;
    float diffuse = max(dot(n, u_light), 0.0);
    // A soft fill from the other side keeps faces turned from the sun from going flat grey.
    float fill = max(dot(n, -u_light), 0.0);
    // Indoors the sun comes only through the windows, weakly; the room's own lamp does
    // the rest, falling off from under the ceiling.
    vec3 lamp = vec3(0.0);
    float indoor = 0.0;
    // Only the rooms its cell of the floor plan lists can hold the fragment. They are tested
    // lowest first, as every room once was, so the same lamps add up in the same order.
    vec2 at = floor((v_world.xz - u_grid_origin) * u_grid_scale);
    uvec4 cell = uvec4(0u);
    if (all(greaterThanEqual(at, vec2(0.0))) && all(lessThan(at, u_grid_cells)))
        cell = texelFetch(u_grid, ivec2(at), 0);
    bool every = (cell.x & 255u) == 255u;
    int listed = every ? u_lamps : int(cell.x & 255u);
    for (int k = 0; k < listed; ++k) {
        uint b = uint(k + 1);
        int i = every ? k : int((cell[int(b >> 2u)] >> ((b & 3u) * 8u)) & 255u);
        if (any(lessThan(v_world, u_room_lo[i])) || any(greaterThan(v_world, u_room_hi[i])))
            continue;
        indoor = 1.0;
        vec3 to = u_lamp[i] - v_world;
        float d = length(to);
        float facing = max(dot(n, to / max(d, 1e-4)), 0.0);
        float fall = 1.0 / (1.0 + 0.09 * d * d);
        lamp += vec3(1.0, 0.9, 0.74) * (0.2 + 0.75 * facing) * fall;
    }
    vec3 sun = vec3(0.55 + 0.5 * diffuse + 0.12 * fill);
    vec3 inside = vec3(0.36 + 0.12 * diffuse + 0.06 * fill) + lamp;
    vec3 light = mix(mix(sun, inside, indoor), vec3(1.0), u_unlit);
    vec3 albedo = v_colour;
    if (v_material > 0) {
        // Projected from the world along the face's main axis: floors take x and z.
        vec3 a = abs(n);
        vec2 uv = a.y > 0.5 ? v_world.xz : (a.x > a.z ? v_world.zy : v_world.xy);
        int layer = v_material - 1;
        albedo *= u_gain * texture(u_surface, vec3(uv / u_metres[layer], float(layer))).r;
    }
    // A soft shoulder instead of a clip: lamps, daylight and the room's own light add up
    // without washing a pale wall to white, and dark corners are lifted a little.
    // 1 - exp(-x) in a form a software rasteriser runs without exp: 1 - 1 / (1 + x + x^2 / 2).
    vec3 x = u_exposure * albedo * light;
    vec3 colour = vec3(1.0) - vec3(1.0) / (vec3(1.0) + x + 0.5 * x * x);
    // Far things fade into the sky a little, which reads as depth.
    float fog = clamp((distance(v_world, u_eye) - 30.0) / 120.0, 0.0, 0.6);
    frag = vec4(mix(colour, u_sky, fog), u_alpha);
}
)";

// Shapes of a star turn about the star.
glm::mat4 turned(const engine::SceneObject& o, double seconds) {
    glm::mat4 world = world_matrix(o);
    if (const engine::SceneObject* star = SceneShapes::star_of(o)) {
        const glm::vec3 p = star->position();
        const float angle =
            glm::radians(static_cast<float>(std::fmod(seconds * SceneRenderer::kStarTurn, 360.0)));
        world = glm::translate(glm::mat4(1), p) *
                glm::rotate(glm::mat4(1), angle, glm::vec3(0, 1, 0)) *
                glm::translate(glm::mat4(1), -p) * world;
    }
    return world;
}

} // namespace

SceneRenderer::SceneRenderer()
    : shader_(kVertexShader, kFragmentShader),
      u_view_projection_(shader_.uniform("u_view_projection")),
      u_light_(shader_.uniform("u_light")), u_eye_(shader_.uniform("u_eye")),
      u_sky_(shader_.uniform("u_sky")), u_unlit_(shader_.uniform("u_unlit")),
      u_alpha_(shader_.uniform("u_alpha")), u_lamps_(shader_.uniform("u_lamps")),
      u_lamp_(shader_.uniform("u_lamp")), u_room_lo_(shader_.uniform("u_room_lo")),
      u_room_hi_(shader_.uniform("u_room_hi")), u_grid_origin_(shader_.uniform("u_grid_origin")),
      u_grid_scale_(shader_.uniform("u_grid_scale")),
      u_grid_cells_(shader_.uniform("u_grid_cells")) {
    shader_.use();
    shader_.set(shader_.uniform("u_grid"), RoomGridTexture::kUnit);
    shader_.set(shader_.uniform("u_surface"), SurfaceTextures::kUnit);
    shader_.set(shader_.uniform("u_gain"), SurfacePatterns::kGain);
    shader_.set(shader_.uniform("u_exposure"), kExposure);
    std::vector<float> metres(16, 1.0f);
    for (const PatternInfo& p : SurfacePatterns::table())
        metres[static_cast<std::size_t>(p.pattern) - 1] = p.metres;
    glUniform1fv(shader_.uniform("u_metres"), 16, metres.data());
    glUseProgram(0);
}

void SceneRenderer::set_brightness(float brightness) {
    shader_.use();
    shader_.set(shader_.uniform("u_exposure"), kExposure * brightness);
    glUseProgram(0);
}

void SceneRenderer::take_scene(const engine::Scene& scene) {
    taken_ = true;
    shapes_.reset(scene);
    lamps_.clear();
    room_lo_.clear();
    room_hi_.clear();
    const std::vector<RoomLight> rooms = RoomLights::of(scene);
    for (const RoomLight& r : rooms) {
        lamps_.push_back(r.lamp);
        room_lo_.push_back(r.lo);
        room_hi_.push_back(r.hi);
    }
    const RoomGrid grid(rooms);
    grid_origin_ = grid.origin();
    grid_scale_ = grid.scale();
    grid_cells_ = glm::vec2(grid.cells());
    grid_.upload(grid);
    upload_still();
}

void SceneRenderer::upload_still() {
    // Built here and dropped once uploaded (GL holds the house's one copy); moving shapes keep
    // the small scratch list that is refilled every frame.
    const std::vector<ColourBatch> batches = shapes_.take_batches();
    std::vector<Vertex> shadows;
    for (const Footprint& f : ContactShadows::footprints(shapes_.still()))
        ContactShadows::add(shadows, f);
    std::size_t total = shadows.size();
    for (const ColourBatch& b : batches)
        total += b.vertices.size();
    std::vector<Vertex> vertices;
    vertices.reserve(total);
    still_ranges_.clear();
    // Opaque first, in two ranges (the floors apart); each translucent colour after them.
    for (bool floor : {false, true}) {
        Range opaque{static_cast<GLint>(vertices.size()), 0, false, 1, false, floor};
        for (const ColourBatch& b : batches)
            if (b.colour.a >= 1.0f && b.floor == floor)
                vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        opaque.count = static_cast<GLsizei>(vertices.size()) - opaque.first;
        still_ranges_.push_back(opaque);
    }
    const auto first_shadow = static_cast<GLint>(vertices.size());
    vertices.insert(vertices.end(), shadows.begin(), shadows.end());
    still_ranges_.push_back({first_shadow, static_cast<GLsizei>(shadows.size()), true,
                             ContactShadows::kAlpha, true, true});
    for (const ColourBatch& b : batches) {
        if (b.colour.a >= 1.0f) continue;
        const auto first = static_cast<GLint>(vertices.size());
        vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        still_ranges_.push_back(
            {first, static_cast<GLsizei>(b.vertices.size()), true, b.colour.a, false});
    }
    still_.upload(vertices, false);
    walls_ = CameraGuard::walls(shapes_.still());
}

void SceneRenderer::build_moving(engine::Engine& engine, glm::vec3 eye, glm::vec3 right,
                                 glm::vec3 up, bool in_play) {
    scratch_.clear();
    moving_ranges_.clear();
    const double now = engine::ticks_to_seconds(engine.time().now());
    const auto close_range = [&](GLint first, bool translucent, float alpha, bool unlit,
                                 bool ahead = false) {
        const auto count = static_cast<GLsizei>(scratch_.size()) - first;
        if (count > 0) moving_ranges_.push_back({first, count, translucent, alpha, unlit, ahead});
    };
    for (const engine::Shape* s : shapes_.moving()) {
        const auto first = static_cast<GLint>(scratch_.size());
        const std::optional<glm::mat4> held = HeldProps::world(s->object(), now);
        MeshBuilder(scratch_).add(s->mesh, s->center, s->size, glm::vec3(s->colour),
                                  held ? *held : turned(s->object(), now));
        close_range(first, s->colour.a < 1.0f, s->colour.a, false);
    }
    // Her place on a seat is a search of the scene: found once, for her body and her shadow.
    const std::vector<const engine::Shape*> figures = shapes_.figures();
    feet_.clear();
    for (const engine::Shape* s : figures) {
        const auto first = static_cast<GLint>(scratch_.size());
        const glm::mat4 world = FigurePlace::world(*s);
        feet_.push_back(world * glm::vec4(s->center - glm::vec3(0, s->size.y / 2, 0), 1));
        const auto* animator = s->object().get<engine::Animator>();
        const FigureFlags flags = animator ? FigureFlags::of(*animator) : FigureFlags{};
        MeshBuilder mesh(scratch_);
        mesh.segments = 10;
        for (const FigurePart& part :
             FigurePose::parts(flags, s->center, s->size, glm::vec3(s->colour), now))
            mesh.add(part.mesh, {0, 0, 0}, {1, 1, 1}, part.colour, world * part.transform);
        close_range(first, false, 1, false);
    }
    const std::vector<const engine::SceneObject*> kids = shapes_.kids();
    for (const engine::SceneObject* k : kids) {
        const auto first = static_cast<GLint>(scratch_.size());
        const KidFigure kid = KidFigure::of(*k);
        FigureFlags flags;
        flags.child = true;
        MeshBuilder mesh(scratch_);
        mesh.segments = 10;
        for (const FigurePart& part :
             FigurePose::parts(flags, kid.center, kid.size, kid.colour, now))
            mesh.add(part.mesh, {0, 0, 0}, {1, 1, 1}, part.colour, kid.world * part.transform);
        close_range(first, false, 1, false);
    }
    for (const engine::SceneObject* c : shapes_.cats()) {
        const auto first = static_cast<GLint>(scratch_.size());
        MeshBuilder mesh(scratch_);
        mesh.segments = 8;
        for (const FigurePart& part : CatFigure::parts(*c, now))
            mesh.add(part.mesh, {0, 0, 0}, {1, 1, 1}, part.colour, part.transform);
        close_range(first, false, 1, false);
    }
    const auto shadows = static_cast<GLint>(scratch_.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const engine::Shape* s = figures[i];
        ContactShadows::add_figure(scratch_, feet_[i], 0.35f * std::max(s->size.x, s->size.z));
    }
    for (const engine::SceneObject* k : kids)
        ContactShadows::add_figure(scratch_, k->position(), 0.15f);
    close_range(shadows, true, ContactShadows::kAlpha, true, true);
    if (in_play) {
        const glm::vec3 colour = SightCone::chasing() ? SightCone::kChasing : SightCone::kCalm;
        const auto first = static_cast<GLint>(scratch_.size());
        for (const Sight& sight : SightCone::of(engine.scene(), engine.physics()))
            SightCone::add(scratch_, sight, colour);
        close_range(first, true, SightCone::kAlpha, true, true);
    }
    for (const engine::ParticleSystem* p : LevelParticles::drawn(engine.scene())) {
        const auto first = static_cast<GLint>(scratch_.size());
        const glm::vec3 colour = p->colour;
        const glm::vec3 facing = glm::normalize(eye - p->object().position());
        for (const Particle& q :
             ParticleField::at(p->effect, p->object().position(),
                               ParticleField::seed_of(p->object().path()), now)) {
            const float half = 0.5f * q.size * std::sqrt(std::max(q.fade, 0.0f));
            const glm::vec3 r = right * half, u = up * half, c = q.position;
            for (glm::vec3 corner :
                 {c - r - u, c + r - u, c + r + u, c - r - u, c + r + u, c - r + u})
                scratch_.push_back({corner, facing, colour});
        }
        close_range(first, true, p->colour.a, true);
    }
    moving_.upload(scratch_, true);
}

void SceneRenderer::draw_range(const VertexBuffer& buffer, const Range& r) {
    if (r.count <= 0) return;
    shader_.set(u_alpha_, r.alpha);
    shader_.set(u_unlit_, r.unlit ? 1.0f : 0.0f);
    if (r.ahead) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    }
    buffer.draw(r.first, r.count);
    if (r.ahead) glDisable(GL_POLYGON_OFFSET_FILL);
    ++stats_.draw_calls;
    stats_.triangles += r.count / 3;
}

void SceneRenderer::draw(engine::Engine& engine, glm::ivec2 viewport) {
    stats_ = {};
    glViewport(0, 0, viewport.x, viewport.y);
    // A scene that went takes every shape listed from it along: the lists go at once, even
    // where this scene is not drawn (no camera, a minimised window).
    if (engine.scene_generation() != generation_) {
        generation_ = engine.scene_generation();
        shapes_ = SceneShapes();
        walls_.clear();
        taken_ = false;
    }
    const engine::Camera* camera =
        engine.has_scene() ? engine::Camera::active(engine.scene()) : nullptr;
    // Menus have no camera: their bars beside the canvas stay dark.
    const glm::vec3 clear = camera ? kSky : glm::vec3(0.02f, 0.02f, 0.04f);
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!camera || viewport.x <= 0 || viewport.y <= 0) return;
    const engine::Scene& scene = engine.scene();
    if (!taken_)
        take_scene(scene);
    else if (shapes_.refresh())
        upload_still();
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    CameraView view =
        CameraView::of(*camera, aspect, CameraGuard::eye(*camera, walls_, shapes_.figures()));
    glm::quat turn = camera->object().rotation();
    if (const std::optional<Framing> framed =
            CutFraming::of(*camera, shapes_.figures(), engine.physics(), walls_)) {
        view = CameraView::of(*camera, aspect, framed->eye, framed->turn);
        turn = framed->turn;
    }
    view_ = view;
    build_moving(engine, view.eye, turn * glm::vec3(1, 0, 0), turn * glm::vec3(0, 1, 0),
                 SightCone::in_play(*camera));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // The view mirrors z, so outward faces wind clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    shader_.use();
    shader_.set(u_view_projection_, view.projection * view.view);
    shader_.set(u_light_, glm::normalize(glm::vec3(0.45f, 1.0f, -0.6f)));
    shader_.set(u_eye_, view.eye);
    shader_.set(u_sky_, kSky);
    shader_.set(u_lamps_, static_cast<int>(lamps_.size()));
    shader_.set(u_lamp_, lamps_);
    shader_.set(u_room_lo_, room_lo_);
    shader_.set(u_room_hi_, room_hi_);
    shader_.set(u_grid_origin_, grid_origin_);
    shader_.set(u_grid_scale_, grid_scale_);
    shader_.set(u_grid_cells_, grid_cells_);
    grid_.bind();
    surfaces_.bind();

    for (const Range& r : still_ranges_)
        if (!r.translucent) draw_range(still_, r);
    for (const Range& r : moving_ranges_)
        if (!r.translucent) draw_range(moving_, r);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE); // particles face the eye either way
    for (const Range& r : still_ranges_)
        if (r.translucent) draw_range(still_, r);
    for (const Range& r : moving_ranges_)
        if (r.translucent) draw_range(moving_, r);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

} // namespace desktop
