// Tiny walkable worlds for navigation tests, as scene JSON.
#pragma once

#include <string>

namespace testing_support {

inline std::string vec(float x, float y, float z) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
}

// An object with one box collider; `more` goes into the collider (", \"dynamic\": true").
inline std::string box(const std::string& name, const std::string& position,
                       const std::string& size, const std::string& more = "") {
    return R"({ "name": ")" + name + R"(", "position": )" + position +
           R"(, "components": [ { "class": "Collider", "size": )" + size + more + " } ] }";
}

inline std::string scene(const std::string& objects) {
    return R"({ "objects": [ )" + objects + " ] }";
}

// 10 x 10 m, top at y = 0.
inline std::string floor_box() {
    return box("floor", vec(0, -0.1f, 0), vec(10, 0.2f, 10));
}

// A wall across x = 0 for |z| < 3, 2 m high.
inline std::string wall_box() {
    return box("wall", vec(0, 1, 0), vec(0.2f, 2, 6));
}

// A ground floor (x -6..9, top y 0) and an upper floor over its far end (x 3..9, top y 2),
// joined by ten 0.2 m steps rising towards +x along z -3.5..-2.
inline std::string two_storeys() {
    std::string s = box("ground", vec(1.5f, -0.1f, 0), vec(15, 0.2f, 8)) + ", " +
                    box("upper", vec(6, 1.9f, 0), vec(6, 0.2f, 8));
    for (int i = 1; i <= 10; ++i) {
        const float top = 0.2f * static_cast<float>(i);
        s += ", " + box("step" + std::to_string(i),
                        vec(0.3f * static_cast<float>(i) - 0.15f, top / 2, -2.75f),
                        vec(0.3f, top, 1.5f));
    }
    return s;
}

} // namespace testing_support
