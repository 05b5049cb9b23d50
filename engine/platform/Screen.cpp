#include "engine/platform/Screen.h"

namespace eng {
namespace {
int g_width = 1280;
int g_height = 720;
bool g_fullScreen = false;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
bool Screen::fullScreen() { return g_fullScreen; }

void Screen::SetSize(int width, int height) {
    if (width > 0) g_width = width;
    if (height > 0) g_height = height;
}

void Screen::SetFullScreenFlag(bool fullScreen) { g_fullScreen = fullScreen; }

}  // namespace eng
