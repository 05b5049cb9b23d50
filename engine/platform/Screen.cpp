/*
 * Holds the window state as process-wide values. Mode and vsync changes also wait in one-slot
 * requests, which taking them clears; a newer request overwrites one not yet taken.
 */
#include "engine/platform/Screen.h"

#include <utility>

namespace eng {
namespace {
int g_width = 1280;
int g_height = 720;
bool g_fullScreen = false;
std::optional<bool> g_fullScreenRequest;
std::optional<bool> g_vsyncRequest;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
bool Screen::fullScreen() { return g_fullScreen; }

void Screen::SetSize(int width, int height) {
    // Each side is checked alone, so SetSize(800, 0) changes just the width.
    if (width > 0) g_width = width;
    if (height > 0) g_height = height;
}

void Screen::SetFullScreenFlag(bool fullScreen) { g_fullScreen = fullScreen; }

void Screen::RequestFullScreen(bool fullScreen) {
    g_fullScreenRequest = fullScreen;
    // The flag changes at once, so readers see the new mode before the request is taken.
    g_fullScreen = fullScreen;
}

std::optional<bool> Screen::TakeFullScreenRequest() { return std::exchange(g_fullScreenRequest, std::nullopt); }

void Screen::RequestVsync(bool on) { g_vsyncRequest = on; }

std::optional<bool> Screen::TakeVsyncRequest() { return std::exchange(g_vsyncRequest, std::nullopt); }

}  // namespace eng
