// Draws a floor map as seen from above: +x to the right, +z (away from the garden) up,
// 20 px a metre, a 1 m margin around the scene's extent, a metre grid, labels, and a
// legend 240 px wide on the right. The picture is at least 320 px high for the legend.
#pragma once

#include "app/map/FloorMap.h"
#include "app/map/Raster.h"

#include <string>
#include <vector>

namespace app {

inline constexpr int kPixelsPerMetre = 20;
inline constexpr float kMarginMetres = 1.0f;
inline constexpr int kLegendWidth = 240;
inline constexpr int kLegendHeight = 320;

// The pixel position of the world point (x, z).
glm::vec2 map_pixel(const FloorMap& map, glm::vec2 xz);

// `title` lines head the legend.
Raster draw_floor_map(const FloorMap& map, const std::vector<std::string>& title);

} // namespace app
