/*
 * Opens the desktop window with its OpenGL context and pumps its events. The constructor starts
 * video, checks the driver, then makes window and context, stopping at the first failure with the
 * reason in error_; a null context_ therefore means not open. PollEvents applies requests left in
 * Screen before it hands out events, and the fullscreen state and drawable size flow back to
 * Screen.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

namespace eng {

namespace {

// SDL falls back to drivers that draw nowhere when it finds no display; a
// window nobody sees would run for ever. They are used only when asked for
// by name in SDL_VIDEODRIVER.
bool DrawsNowhere(const char* driver) {
    // SDL gives a null driver when video is not started. That counts as no display, and the
    // constructor's message then says "none".
    if (!driver) return true;
    const std::string name(driver);
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return !asked || name != asked;
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no display: ") + SDL_GetError();
        return;
    }
    // Set before the driver check, so the destructor shuts video down again even when the driver
    // is refused.
    videoStarted_ = true;
    if (DrawsNowhere(SDL_GetCurrentVideoDriver())) {
        const char* driver = SDL_GetCurrentVideoDriver();
        error_ =
            std::string("no display: neither DISPLAY nor WAYLAND_DISPLAY leads to one, and SDL offered only its \"") +
            (driver ? driver : "none") + "\" driver";
        return;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The scene is drawn into off-screen targets; the window itself needs
    // neither depth nor stencil.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.width,
                               settings.height, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    // The swap interval belongs to the current context, so this must follow SDL_GL_MakeCurrent.
    SetVsync(settings.vsync);
    if (settings.fullscreen) SetFullscreen(true);
    Screen::SetSize(drawableWidth(), drawableHeight());
}

Window::~Window() {
    // Undone in reverse order of creation; each check skips a step the constructor never reached.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PollEvents() {
    if (const std::optional<bool> asked = Screen::TakeFullScreenRequest()) SetFullscreen(*asked);
    if (const std::optional<bool> asked = Screen::TakeVsyncRequest()) SetVsync(*asked);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The window reacts first, so handlers already find the new size in Screen when a resize
        // event reaches them.
        HandleOwnEvent(event);
        for (const EventHandler& handler : handlers_) handler(event);
    }
    return !quit_;
}

void Window::HandleOwnEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) quit_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
    // Key repeats are ignored, or holding F11 would keep flipping the mode.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!fullscreen_);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Screen::SetSize(drawableWidth(), drawableHeight());
}

void Window::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool Window::minimized() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::SetFullscreen(bool fullscreen) {
    if (!window_) return;
    // On failure nothing is recorded, so fullscreen_ and Screen keep the mode they had.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot change the fullscreen mode: ") + SDL_GetError());
        return;
    }
    fullscreen_ = fullscreen;
    Screen::SetFullScreenFlag(fullscreen);
    Screen::SetSize(drawableWidth(), drawableHeight());
}

void Window::SetVsync(bool on) {
    if (!context_) return;
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        swapInterval_ = 0;
        return;
    }
    // Tries adaptive vsync (-1), then plain vsync (1); a driver that refuses both leaves 0. One
    // that refuses only -1 ends with 1.
    swapInterval_ = SDL_GL_SetSwapInterval(-1) == 0 ? -1 : (SDL_GL_SetSwapInterval(1) == 0 ? 1 : 0);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace eng
