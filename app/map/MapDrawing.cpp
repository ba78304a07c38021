/*
 * Paints a FloorMap into a Raster layer by layer, floors first and labels last, and puts a legend
 * to the right of it. World positions go through map_pixel, which shifts them by the extent and
 * margin, scales them and turns z over. Painter keeps the boxes of the labels placed so far, so
 * the order of calls decides both what covers what and which label gets the spot it asks for.
 * Translucent colours tint what lies under them, opaque ones hide it.
 */
#include "app/map/MapDrawing.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <optional>

namespace app {
namespace {

constexpr float kPpm = static_cast<float>(kPixelsPerMetre);

const Rgba kOutside{214, 217, 222, 255};
const Rgba kWall{38, 36, 36, 255};
const Rgba kDoor{140, 80, 35, 255};
const Rgba kDoorEdge{70, 38, 15, 255};
const Rgba kSwing{140, 80, 35, 150};
const Rgba kZoneFill{25, 150, 240, 30};
const Rgba kZoneEdge{15, 110, 215, 255};
const Rgba kExitFill{25, 190, 75, 70};
const Rgba kExitEdge{10, 130, 45, 255};
const Rgba kWalkable{120, 200, 255, 70};
const Rgba kItem{255, 130, 0, 255};
const Rgba kTarget{225, 25, 130, 255};
const Rgba kStar{255, 215, 25, 255};
const Rgba kInk{20, 20, 24, 255};
const Rgba kRoom{90, 70, 50, 255};
const Rgba kStairEdge{60, 40, 25, 255};
const Rgba kStart{20, 70, 255, 255};
const Rgba kPaper{255, 255, 255, 215};
const Rgba kGridMetre{0, 0, 0, 22};
const Rgba kGridFive{0, 0, 0, 60};

glm::vec4 mix(glm::vec4 a, glm::vec4 b, float t) {
    return a + (b - a) * t;
}

// Callers scale and mix whole colours, alpha included: colour * 0.85f turns an alpha of 1 into
// 0.85. Putting it back to 1 keeps the grid and the mesh from showing through furniture.
Rgba opaque(glm::vec4 c) {
    c.a = 1;
    return rgba(c);
}

// The extent plus a margin on either side, rounded up to whole pixels. Taking 1e-3 off first keeps
// float noise from adding a column: 10 m gives (10 + 2) * 20 = 240, and 240.0001 still ends as
// 240.
int map_width(const FloorMap& m) {
    return static_cast<int>(std::ceil((m.max.x - m.min.x + 2 * kMarginMetres) * kPpm - 1e-3f));
}

// The y of min and max holds world z.
int map_height(const FloorMap& m) {
    return static_cast<int>(std::ceil((m.max.y - m.min.y + 2 * kMarginMetres) * kPpm - 1e-3f));
}

// Holds references, so the map and the raster must outlive it. One Painter has to serve the whole
// drawing, or labels would not know of each other.
class Painter {
public:
    Painter(const FloorMap& map, Raster& raster) : map_(map), r_(raster) {}

    std::vector<glm::vec2> pixels(const std::vector<glm::vec2>& corners) const {
        std::vector<glm::vec2> out;
        for (auto& c : corners)
            out.push_back(map_pixel(map_, c));
        return out;
    }

    void shape(const MapFeature& f, Rgba fill, std::optional<Rgba> edge, float width = 1) {
        // A circle's edge is a larger disc laid down first, of which an opaque fill leaves a ring
        // `width` pixels wide. A polygon's edge is drawn after the fill and centred on its
        // outline.
        if (f.outline.empty()) {
            const glm::vec2 c = map_pixel(map_, f.centre);
            if (edge) r_.fill_circle(c, f.radius * kPpm + width, *edge);
            r_.fill_circle(c, f.radius * kPpm, fill);
            return;
        }
        const auto p = pixels(f.outline);
        r_.fill_polygon(p, fill);
        if (edge) r_.outline_polygon(p, *edge, width);
    }

    // The least x and y in pixels, taken after map_pixel because z is turned over there: the upper
    // edge of the box is its greatest z. A circle has no corners and gives its centre.
    glm::vec2 top_left(const MapFeature& f) const {
        glm::vec2 lo = map_pixel(map_, f.centre);
        for (auto& c : f.outline)
            lo = glm::min(lo, map_pixel(map_, c));
        return lo;
    }

    // Small things stay visible: at least a dot of `size` pixels.
    void marker(const MapFeature& f, Rgba fill, float size) {
        const glm::vec2 c = map_pixel(map_, f.centre);
        // A star is a diamond reaching `size` pixels each way, whatever its footprint. Other kinds
        // show their footprint with a dot on top: for size 5 an ink disc of radius 3.5 under a
        // coloured one of radius 2.5.
        if (f.kind == MapKind::star) {
            const std::vector<glm::vec2> d = {c + glm::vec2(0, -size), c + glm::vec2(size, 0),
                                              c + glm::vec2(0, size), c + glm::vec2(-size, 0)};
            r_.fill_polygon(d, fill);
            r_.outline_polygon(d, kInk);
            return;
        }
        shape(f, fill, kInk);
        r_.fill_circle(c, size * 0.5f + 1, kInk);
        r_.fill_circle(c, size * 0.5f, fill);
    }

    // The swing of a door as an arc from the shut leaf's free end to where it opens.
    void swing(const MapFeature& f) {
        // Without a hinge there is nothing to turn about, and without corners no free end to find.
        if (!f.hinge || f.outline.empty()) return;
        const glm::vec2 hinge = *f.hinge;
        // The corner farthest from the hinge stands for the free end; on a tie the earlier corner
        // stays.
        glm::vec2 far = f.outline.front();
        for (auto& c : f.outline)
            if (glm::length(c - hinge) > glm::length(far - hinge)) far = c;
        const glm::vec2 arm = far - hinge;
        // Turns the arm about +y in world x and z, before map_pixel turns z over. At 90 degrees an
        // arm of (1, 0) becomes (0, -1): a leaf along +x opens towards -z, down the picture.
        const auto turned = [&](float degrees) {
            const float t = glm::radians(degrees);
            return hinge + glm::vec2(arm.x * std::cos(t) + arm.y * std::sin(t),
                                     -arm.x * std::sin(t) + arm.y * std::cos(t));
        };
        // The arc is twelve chords, 7.5 degrees each for a swing of 90. A negative swing bends the
        // other way.
        constexpr int kSteps = 12;
        glm::vec2 last = map_pixel(map_, far);
        for (int i = 1; i <= kSteps; ++i) {
            const glm::vec2 next =
                map_pixel(map_, turned(f.swing_degrees * static_cast<float>(i) / kSteps));
            r_.line(last, next, kSwing);
            last = next;
        }
        // `last` is now the free end of the open leaf, so this line shows the leaf where it comes
        // to rest.
        r_.line(map_pixel(map_, hinge), last, kSwing);
    }

    // Lines stand on whole metres of the world, not at even steps from the picture's edge. With
    // min.x = -4.3 the first is ceil(-5.3) = -5, and as -5 % 5 is 0 the numbering works left of
    // zero too.
    void grid() {
        const int x0 = static_cast<int>(std::ceil(map_.min.x - kMarginMetres));
        const int x1 = static_cast<int>(std::floor(map_.max.x + kMarginMetres));
        const int z0 = static_cast<int>(std::ceil(map_.min.y - kMarginMetres));
        const int z1 = static_cast<int>(std::floor(map_.max.y + kMarginMetres));
        // The map's own size, not the raster's, which is wider by the legend and may be taller.
        const float h = static_cast<float>(map_height(map_)),
                    w = static_cast<float>(map_width(map_));
        for (int x = x0; x <= x1; ++x) {
            const float px = map_pixel(map_, {static_cast<float>(x), 0}).x;
            r_.line({px, 0}, {px, h}, x % 5 == 0 ? kGridFive : kGridMetre);
            if (x % 5 == 0) r_.text({px + 2, 2}, std::to_string(x), kInk);
        }
        for (int z = z0; z <= z1; ++z) {
            const float py = map_pixel(map_, {0, static_cast<float>(z)}).y;
            r_.line({0, py}, {w, py}, z % 5 == 0 ? kGridFive : kGridMetre);
            if (z % 5 == 0) r_.text({2, py + 2}, std::to_string(z), kInk);
        }
    }

    // Labels go where they overlap no earlier label, trying a few rows around the spot.
    void label(glm::vec2 at, const std::string& text, Rgba ink) {
        const glm::vec2 size = Raster::text_size(text) + glm::vec2(4, -1);
        for (int attempt = 0; attempt < 9; ++attempt) {
            // The shifts run 0, 10, -10, 20, -20 and so on to 40 and -40 pixels, so the label
            // takes the nearest free row it finds, trying below before above.
            const float shift =
                static_cast<float>((attempt + 1) / 2) * 10.0f * (attempt % 2 == 1 ? 1.0f : -1.0f);
            const glm::vec2 lo = at + glm::vec2(0, shift), hi = lo + size;
            const bool clear = std::none_of(taken_.begin(), taken_.end(), [&](auto& t) {
                return lo.x < t.second.x && t.first.x < hi.x && lo.y < t.second.y &&
                       t.first.y < hi.y;
            });
            // The ninth try is taken even if it overlaps, so that no label is lost. Its box is
            // recorded like the others.
            if (clear || attempt == 8) {
                taken_.emplace_back(lo, hi);
                r_.fill_rect(lo, hi, kPaper);
                r_.text(lo + glm::vec2(2, 1), text, ink);
                return;
            }
        }
    }

    // Sizes are in pixels, so the arrow looks alike on any map. Yaw 0 gives ahead = (0, -1), up
    // the picture, and yaw 90 gives (1, 0), to the right. The shaft goes first, so that the head
    // covers its front end.
    void arrow(const MapArrow& a) {
        const glm::vec2 c = map_pixel(map_, a.position);
        const float t = glm::radians(a.yaw_degrees);
        const glm::vec2 ahead(std::sin(t), -std::cos(t)); // +z is up the picture
        const glm::vec2 side(-ahead.y, ahead.x);
        const std::vector<glm::vec2> head = {c + ahead * 14.0f, c + side * 8.0f - ahead * 6.0f,
                                             c - side * 8.0f - ahead * 6.0f};
        r_.line(c - ahead * 12.0f, c, kStart, 4);
        r_.fill_polygon(head, kStart);
        r_.outline_polygon(head, Rgba{255, 255, 255, 255});
        label(c + glm::vec2(10, 6), "start", kStart);
    }

private:
    const FloorMap& map_;
    Raster& r_;
    std::vector<std::pair<glm::vec2, glm::vec2>> taken_;
};

void legend(Raster& r, const FloorMap& map, const std::vector<std::string>& title, float x0) {
    r.fill_rect({x0, 0}, {static_cast<float>(r.width()), static_cast<float>(r.height())},
                Rgba{250, 250, 250, 255});
    r.line({x0, 0}, {x0, static_cast<float>(r.height())}, kInk, 2);
    float y = 12;
    for (std::size_t i = 0; i < title.size(); ++i) {
        const int scale = i == 0 ? 2 : 1;
        r.text({x0 + 12, y}, title[i], kInk, scale);
        y += 14.0f * static_cast<float>(scale);
    }
    y += 8;
    struct Row {
        Rgba fill;
        std::optional<Rgba> edge;
        std::string text;
    };
    const std::vector<Row> rows = {
        {kWall, std::nullopt, "wall"},
        {Rgba{150, 120, 90, 255}, kInk, "furniture (its colour)"},
        {Rgba{225, 205, 175, 255}, std::nullopt, "floor (its colour), room"},
        {Rgba{150, 110, 70, 255}, kStairEdge, "stairs"},
        {kDoor, kDoorEdge, "door leaf shut, and its swing"},
        {kZoneFill, kZoneEdge, "door zone, with its tag"},
        {kExitFill, kExitEdge, "exit (exit_point)"},
        {kWalkable, std::nullopt,
         map.walkable_ready ? "walkable mesh" : "walkable mesh: not built yet"},
        {kStart, std::nullopt, "start mark, facing"},
        {kItem, kInk, "item, picked up (tag)"},
        {kTarget, kInk, "target (tag)"},
        {kStar, kInk, "star"},
    };
    for (const Row& row : rows) {
        const glm::vec2 lo{x0 + 12, y}, hi{x0 + 34, y + 12};
        // White goes under each swatch so that translucent fills, such as the door zone's, all
        // blend over the same ground.
        r.fill_rect(lo, hi, Rgba{255, 255, 255, 255});
        r.fill_rect(lo, hi, row.fill);
        if (row.edge) r.outline_polygon({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}, *row.edge);
        r.text({x0 + 42, y + 2}, row.text, kInk);
        y += 20;
    }
    y += 6;
    r.text({x0 + 12, y}, "grid: 1 m, numbered every 5 m", kInk);
    r.text({x0 + 12, y + 14}, "+x right, +z up; garden at -z", kInk);
}

} // namespace

// z is subtracted from the top edge, so a greater z gives a smaller row. With min (-5, -8) and max
// (7, 4) the point (0, 0) lands on ((0 + 5 + 1) * 20, (4 + 1 - 0) * 20) = (120, 100).
glm::vec2 map_pixel(const FloorMap& map, glm::vec2 xz) {
    return {(xz.x - map.min.x + kMarginMetres) * kPpm, (map.max.y + kMarginMetres - xz.y) * kPpm};
}

Raster draw_floor_map(const FloorMap& map, const std::vector<std::string>& title) {
    const int width = map_width(map), height = map_height(map);
    Raster r(width + kLegendWidth, std::max(height, kLegendHeight), kOutside);
    Painter paint(map, r);

    // The pointers lead into map.features and keep its order, so within one kind later features
    // are drawn over earlier ones.
    const auto of = [&](MapKind k) {
        std::vector<const MapFeature*> out;
        for (auto& f : map.features)
            if (f.kind == k) out.push_back(&f);
        return out;
    };
    // Floors are lightened towards white: a channel of 0.6 becomes 0.6 + 0.4 * 0.35 = 0.74.
    for (auto* f : of(MapKind::floor))
        paint.shape(*f, opaque(mix(f->colour, glm::vec4(1), 0.35f)), std::nullopt);
    // The mesh and the grid lie on the floors but come before furniture, stairs and walls, whose
    // opaque fills then hide them.
    for (auto& t : map.walkable)
        r.fill_polygon(paint.pixels({t[0], t[1], t[2]}), kWalkable);
    paint.grid();
    for (auto* f : of(MapKind::furniture))
        paint.shape(*f, opaque(f->colour * 0.85f),
                    opaque(mix(f->colour * 0.45f, glm::vec4(0, 0, 0, 1), 0.3f)));
    for (auto* f : of(MapKind::stairs))
        paint.shape(*f, opaque(f->colour), kStairEdge);
    for (auto* f : of(MapKind::wall))
        paint.shape(*f, kWall, std::nullopt);
    for (auto* f : of(MapKind::door)) {
        paint.swing(*f);
        paint.shape(*f, kDoor, kDoorEdge, 2);
    }
    // Zones come after the doors, and their low alpha lets the leaf show through.
    for (auto* f : of(MapKind::zone))
        paint.shape(*f, kZoneFill, kZoneEdge);
    for (auto* f : of(MapKind::exit))
        paint.shape(*f, kExitFill, kExitEdge, 2);
    for (auto* f : of(MapKind::target))
        paint.marker(*f, kTarget, 5);
    for (auto* f : of(MapKind::item))
        paint.marker(*f, kItem, 5);
    for (auto* f : of(MapKind::star))
        paint.marker(*f, kStar, 5);
    // Its "start" label is the first one placed, so it gets its spot and the labels below have to
    // make way for it.
    if (map.start) paint.arrow(*map.start);

    for (auto* f : of(MapKind::floor))
        if (f->label.size())
            paint.label(map_pixel(map, f->centre) - glm::vec2(14, 4), f->label, kRoom);
    // One label for all the steps, in the middle of the box around their centres, instead of one
    // on each step.
    if (const auto steps = of(MapKind::stairs); !steps.empty()) {
        glm::vec2 lo = steps.front()->centre, hi = lo;
        for (auto* f : steps) {
            lo = glm::min(lo, f->centre);
            hi = glm::max(hi, f->centre);
        }
        paint.label(map_pixel(map, (lo + hi) * 0.5f) + glm::vec2(-14, -4), "stairs", kInk);
    }
    // above its box, so that the door inside stays in sight
    for (auto* f : of(MapKind::zone))
        paint.label(paint.top_left(*f) - glm::vec2(0, 11), f->label, kZoneEdge);
    for (auto* f : of(MapKind::exit))
        paint.label(map_pixel(map, f->centre) - glm::vec2(26, 4), f->label, kExitEdge);
    for (MapKind k : {MapKind::target, MapKind::item})
        for (auto* f : of(k))
            paint.label(map_pixel(map, f->centre) + glm::vec2(7, -4), f->label,
                        k == MapKind::item ? Rgba{170, 80, 0, 255} : kTarget);

    // Comes last, so that its ground covers labels and grid numbers that ran past the map's right
    // edge.
    legend(r, map, title, static_cast<float>(width));
    return r;
}

} // namespace app
