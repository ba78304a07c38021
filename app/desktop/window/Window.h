// The game's window with an OpenGL 3.3 core context (in the browser, the page's canvas with
// WebGL 2). Opening fails with a WindowError that says why in words a player can act on: no
// display, or no OpenGL 3.3.
#pragma once

#include <SDL.h>
#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>

namespace desktop {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;      // for benchmarks and tests that only read pixels
    bool fit_display = false; // a size from the settings: no larger than the display's room
    std::string title = "Prank House";
};

class Window {
public:
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Whether a window could be opened here at all: a display is named and SDL reaches it.
    static bool display_named();

    SDL_Window* sdl() const { return window_; }
    SDL_GLContext context() const { return context_; }
    glm::ivec2 drawable_size() const;
    glm::ivec2 window_size() const;
    void swap() const { SDL_GL_SwapWindow(window_); }
    void set_mouse_captured(bool captured);
    bool mouse_captured() const { return captured_; }
    const std::string& gl_version() const { return gl_version_; }
    // The display's refresh rate as it reports it; 0 when it does not say.
    int refresh_hz() const { return refresh_hz_; }
    // The size asked for, where it was brought into the display's room; else 0 x 0.
    glm::ivec2 shrunk_from() const { return shrunk_from_; }

    static constexpr int kMinWidth = 320, kMinHeight = 180;

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::string gl_version_;
    bool captured_ = false;
    bool refused_ = false;
    int refresh_hz_ = 0;
    glm::ivec2 shrunk_from_{0, 0};
};

} // namespace desktop
