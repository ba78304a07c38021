// Draws the scene's shapes through its active camera: the still house from one buffer in
// a few draw calls, then every moving shape, figure and particle effect on its own,
// flat-shaded under one sun and an ambient light, before a sky colour. Their depth is drawn
// first, so each pixel is shaded once; at a lower quality into a smaller buffer, stretched.
#pragma once

#include "app/desktop/render/CameraGuard.h"
#include "app/desktop/render/CameraView.h"
#include "app/desktop/render/RenderQuality.h"
#include "app/desktop/render/RoomGridTexture.h"
#include "app/desktop/render/ScaledTarget.h"
#include "app/desktop/render/SceneShapes.h"
#include "app/desktop/render/ShaderProgram.h"
#include "app/desktop/render/StillChunks.h"
#include "app/desktop/render/SurfaceTextures.h"
#include "app/desktop/render/TriangleRooms.h"
#include "app/desktop/render/VertexBuffer.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>

namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace desktop {

struct RenderStats {
    int draw_calls = 0;
    int triangles = 0;
};

class SceneRenderer {
public:
    static constexpr glm::vec3 kSky = {0.55f, 0.75f, 0.93f};
    static constexpr float kStarTurn = 60.0f; // degrees per second
    // The tone curve's steepness: about 1 - exp(-k x), which keeps a pale wall under a lamp
    // off white.
    static constexpr float kExposure = 1.7f;

    SceneRenderer();

    void draw(engine::Engine& engine, glm::ivec2 viewport);
    const RenderStats& stats() const { return stats_; }
    // From the next frame on.
    void set_quality(const RenderQuality& quality) { quality_ = &quality; }
    const RenderQuality& quality() const { return *quality_; }
    // The player's brightness: the tone curve's exposure times this.
    void set_brightness(float brightness);
    // The view of the last frame drawn.
    const CameraView& view() const { return view_; }

private:
    struct Range {
        GLint first;
        GLsizei count;
        bool translucent;
        float alpha;
        bool unlit;
        bool ahead = false;  // drawn with a polygon offset towards the eye
        int lamps = 0;       // its program: one lamp or none, a pair of rooms, the grid's
        bool shadow = false; // contact shadows, which a lower quality leaves out
        // The still house's pieces (none: drawn whole), and those this frame's view holds.
        std::vector<Chunk> chunks = {};
        std::vector<DrawSpan> spans = {};
    };
    // A shading program: one room's lamp or none, a pair of rooms tested pixel by pixel, or
    // the grid's rooms (a software rasteriser runs a loop's body at least once, and a
    // branch's code, whether or not a pixel needs it: each program holds only its own).
    struct Program {
        explicit Program(const std::string& defines);
        ShaderProgram shader;
        GLint u_view_projection, u_light, u_eye, u_sky, u_unlit, u_alpha, u_lamps, u_lamp,
            u_room_lo, u_room_hi, u_grid_origin, u_grid_scale, u_grid_cells;
    };
    void take_scene(const engine::Scene& scene);
    void upload_still();
    void build_moving(engine::Engine& engine, const std::vector<const engine::Shape*>& figures,
                      glm::vec3 eye, glm::vec3 right, glm::vec3 up, bool in_play);
    // `shaded`: by the shading program, else by the depth pass's.
    void draw_range(const VertexBuffer& buffer, const Range& r, bool shaded = true);

    Program plain_, pair_lit_, grid_lit_;
    const RenderQuality* quality_ = &RenderQualities::full(); // one of the table's, static
    ScaledTarget target_;
    const Program* in_use_ = nullptr;
    ShaderProgram depth_;
    GLint u_depth_view_projection_;
    std::vector<glm::vec3> lamps_, room_lo_, room_hi_;
    TriangleRooms rooms_{{}};
    RoomGridTexture grid_;
    SurfaceTextures surfaces_;
    glm::vec2 grid_origin_{0, 0}, grid_cells_{0, 0};
    float grid_scale_ = 1;
    VertexBuffer still_, moving_;
    SceneShapes shapes_;
    // The engine's scene generation the lists above belong to; taken_: whether they are
    // built (a scene without a camera is never taken).
    std::uint64_t generation_ = 0;
    bool taken_ = false;
    std::vector<Range> still_ranges_, moving_ranges_;
    std::vector<Vertex> scratch_;
    std::vector<glm::vec3> feet_; // the figures', as their bodies stand this frame
    RenderStats stats_;
    std::vector<WallBox> walls_;
    CameraView view_;
};

} // namespace desktop
