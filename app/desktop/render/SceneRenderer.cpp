/*
 * Draws a scene in passes: the depth of the opaque triangles, then their shading, then the blended
 * ranges over them. For a new scene, take_scene gathers shapes, lamps and rooms and upload_still
 * fills one buffer with what stands still; build_moving refills a second buffer every frame. Both
 * tag triangles with their rooms and split the ranges by shading program, which draw_range then
 * picks. Room tags in the vertices index the lamp and box arrays in the uniforms, so both must
 * come from one room list. The shape lists are dropped when the scene generation changes.
 */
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
#include "app/desktop/render/TriangleRooms.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Shape.h"

#include <glm/common.hpp>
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
layout(location = 4) in float a_room;
uniform mat4 u_view_projection;
uniform vec3 u_lamp[32];
// The same corners as the depth pass's, to the bit.
invariant gl_Position;
// Every triangle is flat-shaded in one colour: its corners agree, so nothing is interpolated.
flat out vec3 v_normal;
flat out vec3 v_colour;
out vec3 v_world;
flat out int v_material;
uniform float u_metres[16];
// Projected from the world along the face's main axis (floors take x and z), in repeats of
// the pattern: linear in the position, so as exact per corner as per pixel.
out vec2 v_uv;
// The lamp of the one room the triangle lies in (v_room > 0), or none (0), or the grid's
// rooms, pixel by pixel (< 0).
flat out int v_room;
flat out vec3 v_lamp;
#ifdef PAIR_LAMPS
// Two rooms' lamps, each lighting only within its box (the second's empty when alone).
uniform vec3 u_room_lo[32];
uniform vec3 u_room_hi[32];
flat out vec3 v_lamp2, v_lo, v_hi, v_lo2, v_hi2;
#endif
void main() {
    v_material = int(a_material + 0.5);
    vec3 axis = abs(a_normal);
    vec2 uv = axis.y > 0.5 ? a_position.xz
                           : (axis.x > axis.z ? a_position.zy : a_position.xy);
    v_uv = uv / u_metres[max(v_material - 1, 0)];
    v_room = int(floor(a_room + 0.5));
    v_lamp = v_room > 0 ? u_lamp[v_room - 1] : vec3(0.0);
#ifdef PAIR_LAMPS
    int code = max(-v_room - 2, 0);
    int a = code / 32, b = code - a * 32;
    v_lamp = u_lamp[a];
    v_lo = u_room_lo[a];
    v_hi = u_room_hi[a];
    v_lamp2 = u_lamp[b];
    v_lo2 = b == a ? vec3(1e9) : u_room_lo[b];
    v_hi2 = b == a ? vec3(-1e9) : u_room_hi[b];
#endif
    v_normal = a_normal;
    v_colour = a_colour;
    v_world = a_position;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Shared by the three programs; the defines choose how a fragment finds its lamps. A grid cell is
// 16 bytes in four words: byte 0 is the count, bytes 1 to 15 are room indices, and a count of 255
// means testing all u_lamps rooms. For k = 4, b is 5, so the index sits in word 1, shifted by 8. A
// lamp 5 away is scaled by 1 / (1 + 0.09 * 25), about 0.31. Fog starts at 30, is 0.5 at 90 and
// stops growing at 102. With u_unlit at 1 the light is plain white, whatever the lamps gave.
const char* kFragmentShader = R"(
// The cells' room lists are 32-bit words, and the world is metres wide: full precision.
precision highp float;
precision highp int;
flat in vec3 v_normal;
flat in vec3 v_colour;
in vec3 v_world;
flat in int v_material;
in vec2 v_uv;
flat in int v_room;
flat in vec3 v_lamp;
#ifdef PAIR_LAMPS
flat in vec3 v_lamp2, v_lo, v_hi, v_lo2, v_hi2;
#endif
uniform mediump sampler2DArray u_surface;
uniform float u_gain;
uniform float u_exposure;
uniform vec3 u_light;
uniform vec3 u_eye;
uniform vec3 u_sky;
uniform float u_unlit;
uniform float u_alpha;
#ifdef GRID_LAMPS
uniform int u_lamps;
uniform vec3 u_lamp[32];
uniform vec3 u_room_lo[32];
uniform vec3 u_room_hi[32];
uniform highp usampler2D u_grid;
uniform vec2 u_grid_origin;
uniform float u_grid_scale;
uniform vec2 u_grid_cells;
#endif
out vec4 frag;
vec3 lamp_light(vec3 at, vec3 n) {
    vec3 to = at - v_world;
    float d = length(to);
    float facing = max(dot(n, to / max(d, 1e-4)), 0.0);
    float fall = 1.0 / (1.0 + 0.09 * d * d);
    return vec3(1.0, 0.9, 0.74) * (0.2 + 0.75 * facing) * fall;
}
void main() {
    vec3 n = v_normal;
    float diffuse = max(dot(n, u_light), 0.0);
    // A soft fill from the other side keeps faces turned from the sun from going flat grey.
    float fill = max(dot(n, -u_light), 0.0);
    // Indoors the sun comes only through the windows, weakly; the room's own lamp does
    // the rest, falling off from under the ceiling.
#if defined(PAIR_LAMPS)
    bvec3 lo1 = greaterThanEqual(v_world, v_lo), hi1 = lessThanEqual(v_world, v_hi);
    bvec3 lo2 = greaterThanEqual(v_world, v_lo2), hi2 = lessThanEqual(v_world, v_hi2);
    float in1 = all(lo1) && all(hi1) ? 1.0 : 0.0;
    float in2 = all(lo2) && all(hi2) ? 1.0 : 0.0;
    float indoor = max(in1, in2);
    vec3 lamp = in1 * lamp_light(v_lamp, n) + in2 * lamp_light(v_lamp2, n);
#elif defined(GRID_LAMPS)
    float indoor = 0.0;
    vec3 lamp = vec3(0.0);
#else
    float indoor = v_room > 0 ? 1.0 : 0.0;
    vec3 lamp = indoor * lamp_light(v_lamp, n);
#endif
#ifdef GRID_LAMPS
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
        lamp += lamp_light(u_lamp[i], n);
    }
#endif
    vec3 sun = vec3(0.55 + 0.5 * diffuse + 0.12 * fill);
    vec3 inside = vec3(0.36 + 0.12 * diffuse + 0.06 * fill) + lamp;
    vec3 light = mix(mix(sun, inside, indoor), vec3(1.0), u_unlit);
    vec3 albedo = v_colour;
    if (v_material > 0) {
        albedo *= u_gain * texture(u_surface, vec3(v_uv, float(v_material - 1))).r;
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

// The depth alone, first: each pixel is then shaded once, by what is in front, rather than
// by every wall and room behind it too.
const char* kDepthVertexShader = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_view_projection;
invariant gl_Position;
void main() {
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// The colour written here does not land: draw masks colour off for the whole depth pass.
const char* kDepthFragmentShader = R"(
precision mediump float;
out vec4 frag;
void main() {
    frag = vec4(0.0);
}
)";

// Shapes of a star turn about the star.
glm::mat4 turned(const engine::SceneObject& o, double seconds) {
    glm::mat4 world = world_matrix(o);
    if (const engine::SceneObject* star = SceneShapes::star_of(o)) {
        const glm::vec3 p = star->position();
        // The remainder is taken in double before narrowing to float, so the angle stays
        // fine-grained however long the clock has run.
        const float angle =
            glm::radians(static_cast<float>(std::fmod(seconds * SceneRenderer::kStarTurn, 360.0)));
        // Read from the right: the shape is placed in the world, the star is moved to the origin,
        // the turn is made about the vertical axis, and the star is moved back. Without the two
        // translations the shape would circle the world's origin.
        world = glm::translate(glm::mat4(1), p) *
                glm::rotate(glm::mat4(1), angle, glm::vec3(0, 1, 0)) *
                glm::translate(glm::mat4(1), -p) * world;
    }
    return world;
}

// Each range's triangles go in up to three ranges, one for each shading program: those lit
// by one lamp or none, those testing a pair of rooms, those asking the grid.
template <class RangeT> void split_by_lamps(std::vector<Vertex>& v, std::vector<RangeT>& ranges) {
    // Works in place within each range's own slots, so the ranges must not overlap. A range at 300
    // with 9 vertices whose triangles need the grid, no room and a pair becomes three ranges: 300
    // for the plain one, 303 for the pair, 306 for the grid. Triangles of one kind keep their
    // order, but kinds are regrouped, and a kind with no triangles gives no range, so empty ranges
    // vanish here.
    std::vector<RangeT> out;
    out.reserve(ranges.size() * 2);
    std::vector<Vertex> kinds[3];
    for (const RangeT& r : ranges) {
        for (auto& k : kinds)
            k.clear();
        const auto first = static_cast<std::size_t>(r.first);
        const auto end = first + static_cast<std::size_t>(r.count);
        for (std::size_t i = first; i + 2 < end; i += 3) {
            // The first corner speaks for the triangle, so its three corners must carry the same
            // room tag.
            const float room = v[i].room;
            // Unlit ranges take the cheapest program, since their lamp light would be mixed away
            // anyway. The tag of a pair is -(a * 32 + b) - 2: rooms 3 and 5 travel as -103, and
            // the vertex shader gets back 101, which is 3 * 32 + 5.
            const int kind = r.unlit || room >= TriangleRooms::kNone ? 0
                             : room == TriangleRooms::kAskGrid       ? 2
                                                                     : 1;
            kinds[kind].insert(kinds[kind].end(), v.begin() + static_cast<std::ptrdiff_t>(i),
                               v.begin() + static_cast<std::ptrdiff_t>(i + 3));
        }
        auto at = first;
        for (int kind = 0; kind < 3; ++kind) {
            if (kinds[kind].empty()) continue;
            // Overwriting is fine here, as all the range's triangles were copied out into the
            // three lists first.
            std::copy(kinds[kind].begin(), kinds[kind].end(),
                      v.begin() + static_cast<std::ptrdiff_t>(at));
            // Alpha, unlit, ahead and the other flags carry over from the source range; only the
            // place, the length and the program differ.
            RangeT part = r;
            part.first = static_cast<GLint>(at);
            part.count = static_cast<GLsizei>(kinds[kind].size());
            part.lamps = kind;
            out.push_back(part);
            at += kinds[kind].size();
        }
    }
    ranges = std::move(out);
}

} // namespace

// The defines go in front of both sources, so the two stages agree on which varyings exist. A
// variant lacks some of these uniforms, u_grid for one; GL reports an absent name as -1 and
// ignores writes to that location, so one list of names can serve all the variants.
SceneRenderer::Program::Program(const std::string& defines)
    : shader((defines + kVertexShader).c_str(), (defines + kFragmentShader).c_str()),
      u_view_projection(shader.uniform("u_view_projection")), u_light(shader.uniform("u_light")),
      u_eye(shader.uniform("u_eye")), u_sky(shader.uniform("u_sky")),
      u_unlit(shader.uniform("u_unlit")), u_alpha(shader.uniform("u_alpha")),
      u_lamps(shader.uniform("u_lamps")), u_lamp(shader.uniform("u_lamp")),
      u_room_lo(shader.uniform("u_room_lo")), u_room_hi(shader.uniform("u_room_hi")),
      u_grid_origin(shader.uniform("u_grid_origin")), u_grid_scale(shader.uniform("u_grid_scale")),
      u_grid_cells(shader.uniform("u_grid_cells")) {
    // GL keeps uniform values with their program, so what does not change from frame to frame is
    // set once here. The program has to be in use first, because glUniform calls act on the
    // current one.
    shader.use();
    shader.set(shader.uniform("u_grid"), RoomGridTexture::kUnit);
    shader.set(shader.uniform("u_surface"), SurfaceTextures::kUnit);
    shader.set(shader.uniform("u_gain"), SurfacePatterns::kGain);
    shader.set(shader.uniform("u_exposure"), kExposure);
    // Slot n - 1 holds the repeat length of pattern n, matching v_material - 1 in the vertex
    // shader, so the table's patterns must lie between 1 and 16. Slots without an entry stay at 1,
    // which keeps the shader's division away from zero.
    std::vector<float> metres(16, 1.0f);
    for (const PatternInfo& p : SurfacePatterns::table())
        metres[static_cast<std::size_t>(p.pattern) - 1] = p.metres;
    glUniform1fv(shader.uniform("u_metres"), 16, metres.data());
    glUseProgram(0);
}

SceneRenderer::SceneRenderer()
    : plain_(""), pair_lit_("#define PAIR_LAMPS\n"), grid_lit_("#define GRID_LAMPS\n"),
      depth_(kDepthVertexShader, kDepthFragmentShader),
      u_depth_view_projection_(depth_.uniform("u_view_projection")) {}

// Scales the constant kExposure, not the last value set, so calls do not compound: 0.5 given twice
// is still half. Each program holds its own copy of the uniform, hence the loop over all three.
void SceneRenderer::set_brightness(float brightness) {
    for (Program* program : {&plain_, &pair_lit_, &grid_lit_}) {
        program->shader.use();
        program->shader.set(program->shader.uniform("u_exposure"), kExposure * brightness);
    }
    glUseProgram(0);
}

// Runs once per scene generation. The lamp and box arrays are filled in the order of `rooms`, the
// same list TriangleRooms and RoomGrid are built from, so an index means the same room in all of
// them. shapes_ and rooms_ must be ready before upload_still, which batches the one and tags
// vertices with the other.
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
    rooms_ = TriangleRooms(rooms);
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
    // Shadows are gathered ahead of the main list so that the total is known and one reserve
    // covers everything.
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
        // The last value is `ahead`: floors are pulled towards the eye in draw_range, so they win
        // over other opaque faces lying in the same plane. Sharing one range would lose that.
        Range opaque{static_cast<GLint>(vertices.size()), 0, false, 1, false, floor};
        for (const ColourBatch& b : batches)
            if (b.colour.a >= 1.0f && b.floor == floor)
                vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        opaque.count = static_cast<GLsizei>(vertices.size()) - opaque.first;
        still_ranges_.push_back(opaque);
    }
    const auto first_shadow = static_cast<GLint>(vertices.size());
    vertices.insert(vertices.end(), shadows.begin(), shadows.end());
    // Shadows come before the translucent colours in the list, and blended ranges are drawn in
    // list order, so glass standing over a shadow is blended on top of it. The values are
    // translucent, its alpha, unlit, ahead, lamps 0 (set by the split) and shadow.
    still_ranges_.push_back({first_shadow, static_cast<GLsizei>(shadows.size()), true,
                             ContactShadows::kAlpha, true, true, 0, true});
    for (const ColourBatch& b : batches) {
        if (b.colour.a >= 1.0f) continue;
        const auto first = static_cast<GLint>(vertices.size());
        vertices.insert(vertices.end(), b.vertices.begin(), b.vertices.end());
        still_ranges_.push_back(
            {first, static_cast<GLsizei>(b.vertices.size()), true, b.colour.a, false});
    }
    // The order of these steps matters. Tagging writes the rooms that the split reads; the split
    // moves vertices and replaces the ranges, so chunks can be cut only afterwards; and the upload
    // comes last, once the list has its final order.
    rooms_.tag(vertices);
    split_by_lamps(vertices, still_ranges_);
    // A translucent colour keeps its order, which blending sees; the opaque are shaded as the
    // depth pass left them, and the shadows are one shade.
    for (Range& r : still_ranges_)
        if (!r.translucent || r.shadow) r.chunks = StillChunks::split(vertices, r.first, r.count);
    still_.upload(vertices, false);
    // The camera's obstacles come from the same still shapes, so they are renewed whenever the
    // geometry is; otherwise the eye could be held back by a wall that has gone.
    walls_ = CameraGuard::walls(shapes_.still());
}

// Rebuilds scratch_ and moving_ranges_ from nothing, with vertices already in world space, as the
// shaders apply only the view and projection. Shapes and bodies come first, then shadows, sight
// cones and particles; the blended ones among them are drawn in that order.
void SceneRenderer::build_moving(engine::Engine& engine,
                                 const std::vector<const engine::Shape*>& figures, glm::vec3 eye,
                                 glm::vec3 right, glm::vec3 up, bool in_play) {
    scratch_.clear();
    moving_ranges_.clear();
    const double now = engine::ticks_to_seconds(engine.time().now());
    // The length of a range is whatever scratch_ grew by since `first`: from 120 to 156 vertices
    // gives {120, 36}. If nothing was added no range is made, so callers need not check for empty
    // lists.
    const auto close_range = [&](GLint first, bool translucent, float alpha, bool unlit,
                                 bool ahead = false, bool shadow = false) {
        const auto count = static_cast<GLsizei>(scratch_.size()) - first;
        if (count > 0)
            moving_ranges_.push_back({first, count, translucent, alpha, unlit, ahead, 0, shadow});
    };
    for (const engine::Shape* s : shapes_.moving()) {
        const auto first = static_cast<GLint>(scratch_.size());
        // A transform from HeldProps replaces the object's own world matrix, star turn included.
        const std::optional<glm::mat4> held = HeldProps::world(s->object(), now);
        MeshBuilder(scratch_).add(s->mesh, s->center, s->size, glm::vec3(s->colour),
                                  held ? *held : turned(s->object(), now));
        close_range(first, s->colour.a < 1.0f, s->colour.a, false);
    }
    // Her place on a seat is a search of the scene: found once, for her body and her shadow.
    feet_.clear();
    for (const engine::Shape* s : figures) {
        const auto first = static_cast<GLint>(scratch_.size());
        const glm::mat4 world = FigurePlace::world(*s);
        // The middle of the underside, in the shape's own space, carried into the world: a centre
        // at height 0.9 and a size of 1.8 give height 0. The shadow loop below reads feet_ by
        // figure index, so each figure must push exactly one entry.
        feet_.push_back(world * glm::vec4(s->center - glm::vec3(0, s->size.y / 2, 0), 1));
        const auto* animator = s->object().get<engine::Animator>();
        const FigureFlags flags = animator ? FigureFlags::of(*animator) : FigureFlags{};
        MeshBuilder mesh(scratch_);
        mesh.segments = 10;
        // Every part is a unit mesh at the origin; part.transform gives it its size and pose, and
        // `world` then puts the whole body in place.
        for (const FigurePart& part :
             FigurePose::parts(flags, s->center, s->size, glm::vec3(s->colour), now))
            mesh.add(part.mesh, {0, 0, 0}, {1, 1, 1}, part.colour, world * part.transform);
        close_range(first, false, 1, false);
    }
    const std::vector<const engine::SceneObject*> kids = shapes_.kids();
    for (const engine::SceneObject* k : kids) {
        const auto first = static_cast<GLint>(scratch_.size());
        const KidFigure kid = KidFigure::of(*k);
        // Kids have no animator read for them: they take the same poses as figures, with `child`
        // as the one flag set.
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
        // No world matrix is applied here, unlike for the bodies above, so CatFigure has to hand
        // over transforms that already reach world space.
        for (const FigurePart& part : CatFigure::parts(*c, now))
            mesh.add(part.mesh, {0, 0, 0}, {1, 1, 1}, part.colour, part.transform);
        close_range(first, false, 1, false);
    }
    // Figures and kids share one shadow range, closed after both loops, which makes all their
    // shadows a single draw.
    const auto shadows = static_cast<GLint>(scratch_.size());
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const engine::Shape* s = figures[i];
        // The wider horizontal side sets the size: a figure of 0.6 by 0.4 passes 0.21. Kids below
        // pass a fixed 0.15.
        ContactShadows::add_figure(scratch_, feet_[i], 0.35f * std::max(s->size.x, s->size.z));
    }
    for (const engine::SceneObject* k : kids)
        ContactShadows::add_figure(scratch_, k->position(), 0.15f);
    close_range(shadows, true, ContactShadows::kAlpha, true, true, true);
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
            // A range has a single alpha, so a particle fades by shrinking instead. The root makes
            // its area follow the fade: at 0.25 the side is halved and the area is a quarter.
            // Clamping at 0 keeps a negative fade from turning the corners into NaN.
            const float half = 0.5f * q.size * std::sqrt(std::max(q.fade, 0.0f));
            const glm::vec3 r = right * half, u = up * half, c = q.position;
            // Two triangles spanned by the camera's right and up vectors, so the square stays
            // parallel to the screen. They share the diagonal from c - r - u to c + r + u.
            for (glm::vec3 corner :
                 {c - r - u, c + r - u, c + r + u, c - r - u, c + r + u, c - r + u})
                scratch_.push_back({corner, facing, colour});
        }
        close_range(first, true, p->colour.a, true);
    }
    // Tags first, then the split that reads them, then the upload. No chunks are cut for moving
    // ranges, so draw_range draws them whole.
    rooms_.tag(scratch_);
    split_by_lamps(scratch_, moving_ranges_);
    moving_.upload(scratch_, true);
}

void SceneRenderer::draw_range(const VertexBuffer& buffer, const Range& r, bool shaded) {
    if (r.count <= 0 || (r.shadow && !quality_->shadows)) return;
    // No chunks means the range was never cut and is drawn whole; chunks without spans mean that
    // none of it is in view, so nothing is drawn. Mixing up the two would either hide moving
    // things or draw the still ones unculled.
    const bool whole = r.chunks.empty();
    if (!whole && r.spans.empty()) return;
    if (shaded) {
        // The kinds from split_by_lamps: 2 asks the grid, 1 tests a pair of rooms, 0 has one lamp
        // or none. The program is switched only when it differs from the last, but alpha and unlit
        // are set every time, since a program still holds the values of the last range it drew.
        const Program& p = r.lamps == 2 ? grid_lit_ : r.lamps == 1 ? pair_lit_ : plain_;
        if (&p != in_use_) {
            p.shader.use();
            in_use_ = &p;
        }
        p.shader.set(p.u_alpha, r.alpha);
        p.shader.set(p.u_unlit, r.unlit ? 1.0f : 0.0f);
    }
    // Negative offsets bring the faces nearer in depth: seen head-on, by four of the depth
    // buffer's smallest steps, and by more when seen at a slant. Depth and shading passes both
    // come through here, so an opaque floor gets the same offset in each and still passes the
    // equal test.
    if (r.ahead) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    }
    const auto draw_span = [&](GLint first, GLsizei count) {
        buffer.draw(first, count);
        ++stats_.draw_calls;
        if (shaded) stats_.triangles += count / 3; // of the picture, each once
    };
    if (whole)
        draw_span(r.first, r.count);
    else
        for (const DrawSpan& s : r.spans)
            draw_span(s.first, s.count);
    if (r.ahead) glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::draw(engine::Engine& engine, glm::ivec2 viewport) {
    stats_ = {};
    glViewport(0, 0, viewport.x, viewport.y);
    // A scene that went takes every shape listed from it along: the lists go at once, even
    // where this scene is not drawn (no camera, a minimised window).
    if (engine.scene_generation() != generation_) {
        generation_ = engine.scene_generation();
        // Emptying the lists drops their pointers into the old scene. The still ranges may stay
        // for now, as clearing taken_ makes take_scene rebuild them before they are next drawn.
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
    // Lamps, rooms and the grid are taken once per scene; later changes to the still shapes
    // rebuild only the geometry, its tags and the walls.
    if (!taken_)
        take_scene(scene);
    else if (shapes_.refresh())
        upload_still();
    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    // Listed once a frame: the eye, the framing and the bodies all take the same figures.
    const std::vector<const engine::Shape*> figures = shapes_.figures();
    // A framing brings its own eye and turn. Without one, the camera keeps its rotation and
    // CameraGuard picks the eye from the walls and figures.
    const std::optional<Framing> framed =
        CutFraming::of(*camera, figures, engine.physics(), walls_);
    const CameraView view =
        framed ? CameraView::of(*camera, aspect, framed->eye, framed->turn)
               : CameraView::of(*camera, aspect, CameraGuard::eye(*camera, walls_, figures));
    // Must be the rotation the view was made with, or the particles built from its right and up
    // vectors would not face the screen.
    const glm::quat turn = framed ? framed->turn : camera->object().rotation();
    view_ = view;
    build_moving(engine, figures, view.eye, turn * glm::vec3(1, 0, 0), turn * glm::vec3(0, 1, 0),
                 SightCone::in_play(*camera));

    const bool scaled = quality_->scale < 1.0f;
    if (scaled) {
        // A 1280 by 720 window at scale 0.5 is drawn at 640 by 360. The conversion to whole pixels
        // truncates, so the floor of 1 keeps a one-pixel side from becoming 0.
        const glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(viewport) * quality_->scale), 1);
        target_.bind(size);
        glViewport(0, 0, size.x, size.y);
        // The clear above reached the window's buffer; the target just bound needs its own, and
        // the clear colour set there still holds.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // The view mirrors z, so outward faces wind clockwise on screen.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    const glm::mat4 view_projection = view.projection * view.view;
    const Frustum frustum(view_projection);
    for (Range& r : still_ranges_)
        StillChunks::visible(r.chunks, frustum, r.spans);
    // Only opaque ranges lay down depth. A translucent one here would make what lies behind it
    // fail the test and leave nothing to blend over.
    depth_.use();
    depth_.set(u_depth_view_projection_, view_projection);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const Range& r : still_ranges_)
        if (!r.translucent) draw_range(still_, r, false);
    for (const Range& r : moving_ranges_)
        if (!r.translucent) draw_range(moving_, r, false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The shaded triangles land on exactly the depth already stored, which GL_LESS would reject.
    // That relies on the same matrix and the invariant positions in both vertex shaders. Depth is
    // final by now, so writing it is switched off.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    for (const Program* p : {&plain_, &pair_lit_, &grid_lit_}) {
        p->shader.use();
        p->shader.set(p->u_view_projection, view_projection);
        p->shader.set(p->u_light, glm::normalize(glm::vec3(0.45f, 1.0f, -0.6f)));
        p->shader.set(p->u_eye, view.eye);
        p->shader.set(p->u_sky, kSky);
        p->shader.set(p->u_lamps, static_cast<int>(lamps_.size()));
        p->shader.set(p->u_lamp, lamps_);
        p->shader.set(p->u_room_lo, room_lo_);
        p->shader.set(p->u_room_hi, room_hi_);
        p->shader.set(p->u_grid_origin, grid_origin_);
        p->shader.set(p->u_grid_scale, grid_scale_);
        p->shader.set(p->u_grid_cells, grid_cells_);
    }
    // The loop above ends with grid_lit_ in use, and draw_range trusts in_use_ to skip a switch.
    // If the loop's order changes, this line must change with it.
    in_use_ = &grid_lit_;
    grid_.bind();
    surfaces_.bind();

    for (const Range& r : still_ranges_)
        if (!r.translucent) draw_range(still_, r);
    for (const Range& r : moving_ranges_)
        if (!r.translucent) draw_range(moving_, r);
    // Depth writes stay off from the shading pass, so blended ranges are hidden by opaque things
    // in front but not by one another. Still ranges go first, then moving ones, in list order and
    // without sorting by distance.
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE); // particles face the eye either way
    for (const Range& r : still_ranges_)
        if (r.translucent) draw_range(still_, r);
    for (const Range& r : moving_ranges_)
        if (r.translucent) draw_range(moving_, r);
    // Needed by the next frame as well: glClear leaves the depth buffer untouched while the depth
    // mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // The full viewport is set again after the stretch, so later drawing covers the window rather
    // than its scaled corner.
    if (scaled) {
        target_.show(viewport);
        glViewport(0, 0, viewport.x, viewport.y);
    }
}

} // namespace desktop
