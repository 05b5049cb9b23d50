#pragma once

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace eng {

struct WindowSettings {
    std::string title;  // set by the program; the engine names no game
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

// The game's desktop window with an OpenGL 3.3 core context. Opening never
// throws: without a display `isOpen()` is false and `error()` says why.
// F11 toggles fullscreen; closing the window ends PollEvents' run.
class Window {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isOpen() const { return context_ != nullptr; }
    const std::string& error() const { return error_; }

    // Hands every pending event to the handlers, in the order they were
    // added. Returns false once the user asked to close the window.
    bool PollEvents();
    void AddEventHandler(EventHandler handler) { handlers_.push_back(std::move(handler)); }
    void Swap();

    // Minimised (nothing is shown, so nothing needs drawing).
    bool minimized() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    // Adaptive vsync where the driver has it, else plain vsync; off frees
    // the loop to run as fast as it can (screenshots, benchmarks).
    void SetVsync(bool on);
    int swapInterval() const { return swapInterval_; }
    // Size in pixels of what GL draws into (differs from the window size on
    // high-density displays).
    int drawableWidth() const;
    int drawableHeight() const;

private:
    void HandleOwnEvent(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
    bool videoStarted_ = false;
    bool fullscreen_ = false;
    bool quit_ = false;
    int swapInterval_ = 0;
    std::vector<EventHandler> handlers_;
};

}  // namespace eng
