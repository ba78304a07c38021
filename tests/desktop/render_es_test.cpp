// The renderer in an OpenGL ES 3 context, as a browser's WebGL 2 gives it: its shaders
// compile with the ES version line, and neither drawing nor a screenshot asks for anything
// ES lacks.
#include "DesktopFixture.h"
#include "app/desktop/render/SceneRenderer.h"
#include "app/desktop/render/Screenshot.h"
#include "app/desktop/window/Window.h"

#include <SDL.h>
#include <filesystem>

namespace desktop_testing {
namespace {

// A floor and a box in front of the camera.
const char* kRoom = R"({"objects": [
  {"name": "Floor", "components": [{"class": "Shape", "size": [10, 0.1, 10]}]},
  {"name": "Box", "position": [0, 0.5, 4], "components": [{"class": "Shape", "size": [1, 1, 1]}]},
  {"name": "Eye", "position": [0, 1.5, 0], "components": [{"class": "Camera"}]}]})";

struct RendererOnOpenGlEs : DesktopFixture {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;

    void SetUp() override {
        if (!desktop::Window::display_named())
            GTEST_SKIP() << "no display (CTest runs it under Xvfb)";
        DesktopFixture::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("es", 0, 0, 320, 180, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        if (!context) GTEST_SKIP() << "no OpenGL ES 3 context here: " << SDL_GetError();
        SDL_GL_MakeCurrent(window, context);
    }
    void TearDown() override {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_GL_ResetAttributes();
        if (desktop::Window::display_named()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

TEST_F(RendererOnOpenGlEs, DrawsAndReadsBackWithoutAnError) {
    ASSERT_STREQ(desktop::ShaderProgram::version_line(), "#version 300 es\n");
    desktop::SceneRenderer renderer; // throws with the log when a shader does not compile
    load(kRoom);
    renderer.draw(*engine_, {320, 180});
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GT(renderer.stats().triangles, 0);
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("prankhouse-es-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(desktop::Screenshot::save(file.string(), 320, 180));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "read back as ES reads";
    std::filesystem::remove(file);
}

} // namespace
} // namespace desktop_testing
