#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

// How much work the renderer spends on a frame. "high" is the full look;
// "low" keeps the picture readable for software rasterisers and weak GPUs,
// whose time goes to shading pixels and to each pass over a target: the
// 3D scene drawn at half the window's width and height without
// multisampling and stretched over it (the user interface stays sharp),
// simpler shading, a smaller shadow map without the shadows of small far
// things, the glow started at an eighth of
// the scene's size (as wide, in fewer passes), and half the particles.
struct RenderQuality {
    enum class Level { High, Low };

    Level level = Level::High;
    int msaaSamples = 4;           // samples per pixel of the 3D scene; 1 for none
    int shadowMapSize = 1024;      // texels along a side; 0 for no shadows
    int bloomDivisor = 2;          // the glow's first level is this much smaller than the scene
    float renderScale = 1.0f;      // the 3D scene's size against the window's (the UI keeps full size)
    float particleDensity = 1.0f;  // share of the particles effects emit
    // Four shadow taps instead of nine, and the sky's light without its
    // reflection: most of the lit shader's cost per pixel.
    bool simpleShading = false;
    // A caster whose bounding radius is under this share of its distance
    // from the camera is left out of the shadow pass: at a small shadow map
    // its shadow is a few blurred texels, while its triangles cost as much
    // vertex work as in the scene. 0 keeps every caster.
    float smallestShadowCaster = 0.0f;

    static RenderQuality For(Level level);
    // "low" or "high"; anything else is none.
    static std::optional<Level> Parse(std::string_view name);
    static const char* Name(Level level);
    // Mesa's CPU rasterisers name themselves in the OpenGL renderer string.
    static bool IsSoftwareRenderer(std::string_view rendererName);

    // The level of a run and why: the command line's choice, else the
    // stored setting, else "low" on a software renderer and "high"
    // otherwise. Empty texts mean "not given"; a stored value that is no
    // level is skipped (and said so in the reason).
    struct Choice {
        Level level = Level::High;
        std::string reason;
    };
    static Choice Choose(std::string_view commandLine, std::string_view stored, std::string_view rendererName);
};

}  // namespace eng
