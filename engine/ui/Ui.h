// engine/ui: labels, buttons, images and panels on a 1280 x 720 canvas.
// On-screen elements. Rects are [x, y, width, height] in canvas units of a 1280 x 720
// reference, measured from the top left; the desktop app scales them to the window.
#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Text : public Component {
    ENGINE_CLASS(Text)
public:
    static void bind(ClassBuilder<Text>& c);
    std::string text;
    glm::vec4 rect = {0, 0, 0, 0};
    float size = 24.0f;
    glm::vec4 colour = {1, 1, 1, 1};
};

class Button : public Component {
    ENGINE_CLASS(Button)
public:
    static void bind(ClassBuilder<Button>& c);
    // Runs every bound call, in order, as a click or a tap would.
    void press() const;
    // Whether a press calls that operation of that class (with that argument, when given).
    bool calls(std::string_view cls, std::string_view operation,
               std::optional<int> argument = std::nullopt) const;

    bool interactable = true;
    glm::vec4 rect = {0, 0, 0, 0};
    std::string label;
    std::vector<Binding> onClick;
};

class Image : public Component {
    ENGINE_CLASS(Image)
public:
    static void bind(ClassBuilder<Image>& c);
    glm::vec4 rect = {0, 0, 0, 0};
    glm::vec4 colour = {1, 1, 1, 1};
    std::string sprite;
};

class Panel : public Component {
    ENGINE_CLASS(Panel)
public:
    static void bind(ClassBuilder<Panel>& c);
    glm::vec4 rect = {0, 0, 1280, 720};
    glm::vec4 colour = {0, 0, 0, 0.6f};
};

} // namespace engine
