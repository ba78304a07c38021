#include "app/desktop/window/Window.h"

#include <GL/glcorearb.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace desktop {
namespace {

// SDL's drivers that run without showing anything: it falls back to them when the display it
// was given does not answer, and the game would then play unseen.
bool shows_a_window(const char* driver) {
    for (const char* none : {"offscreen", "dummy"})
        if (driver && std::strcmp(driver, none) == 0) return false;
    return driver != nullptr;
}

} // namespace

bool Window::display_named() {
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#endif
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

Window::Window(const WindowOptions& o) {
    if (!display_named())
        throw WindowError("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("no display: ") + SDL_GetError());
    if (const char* driver = SDL_GetCurrentVideoDriver(); !shows_a_window(driver)) {
        const std::string name = driver ? driver : "none";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("no display: the display named does not answer (SDL's video driver "
                          "would be \"" +
                          name + "\", which shows no window)");
    }

#ifdef __EMSCRIPTEN__
    // WebGL 2: OpenGL ES 3.0, whose shading language the renderer's shaders are written in.
    constexpr int kMajor = 3, kMinor = 0;
    const std::string no_context = "no WebGL 2 context: ";
    const std::string needed = "WebGL 2 is needed, this browser offers ";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    constexpr int kMajor = 3, kMinor = 3;
    const std::string no_context = "no OpenGL 3.3 core context: ";
    const std::string needed = "OpenGL 3.3 is needed, this display offers ";
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    int w = std::max(o.width, kMinWidth), h = std::max(o.height, kMinHeight);
#ifdef __EMSCRIPTEN__
    const bool fit = false; // the canvas is the page's size, whatever was asked
#else
    const bool fit = o.fit_display;
#endif
    // The room the display leaves for windows (less panels and docks).
    SDL_Rect room{};
    if (fit && SDL_GetDisplayUsableBounds(0, &room) == 0 && room.w > 0 && room.h > 0 &&
        (w > room.w || h > room.h)) {
        shrunk_from_ = {w, h};
        w = std::clamp(w, kMinWidth, std::max(room.w, kMinWidth));
        h = std::clamp(h, kMinHeight, std::max(room.h, kMinHeight));
    }
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                               h, flags);
    if (!window_) {
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open a window: " + why);
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(no_context + why);
    }
    SDL_GL_MakeCurrent(window_, context_);
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    gl_version_ = version ? version : "";
    int major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < kMajor * 10 + kMinor) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError(needed + (gl_version_.empty() ? std::string("none") : gl_version_));
    }
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
        refresh_hz_ = mode.refresh_rate;
}

Window::~Window() {
    if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

glm::ivec2 Window::drawable_size() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::window_size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

void Window::set_mouse_captured(bool captured) {
    if (captured == captured_ || (captured && refused_)) return;
    // Some displays (remote desktops) refuse relative mode; then the mouse stays free.
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) == 0 || !captured)
        captured_ = captured;
    else
        refused_ = true;
}

} // namespace desktop
