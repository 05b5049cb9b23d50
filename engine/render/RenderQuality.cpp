/*
 * Turns a quality level into render settings and picks the level for a run. Choose puts the
 * command line, then the stored text, through the same parser, and judges the renderer's name only
 * when neither gives a level. RenderSystem::ChooseQuality hands the level to For and logs the
 * reason.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace eng {

// High is the member defaults untouched, so a setting needs a line here only where low differs.
RenderQuality RenderQuality::For(Level level) {
    RenderQuality q;
    q.level = level;
    if (level == Level::Low) {
        q.msaaSamples = 1;
        q.shadowMapSize = 512;
        q.bloomDivisor = 8;
        q.renderScale = 0.5f;
        q.particleDensity = 0.5f;
        q.simpleShading = true;
        q.smallestShadowCaster = 0.012f;
    }
    return q;
}

std::optional<RenderQuality::Level> RenderQuality::Parse(std::string_view name) {
    if (name == "high") return Level::High;
    if (name == "low") return Level::Low;
    return std::nullopt;
}

const char* RenderQuality::Name(Level level) { return level == Level::Low ? "low" : "high"; }

bool RenderQuality::IsSoftwareRenderer(std::string_view rendererName) {
    std::string lower(rendererName);
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    constexpr std::array<std::string_view, 3> kSoftware = {"llvmpipe", "softpipe", "swrast"};
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

RenderQuality::Choice RenderQuality::Choose(std::string_view commandLine, std::string_view stored,
                                            std::string_view rendererName) {
    if (auto level = Parse(commandLine)) return {*level, "--quality"};
    std::string skipped;
    if (auto level = Parse(stored)) return {*level, "settings key quality"};
    // Kept for whichever reason is returned below, since the choice now falls to the renderer's
    // name.
    if (!stored.empty()) skipped = "; the stored quality is neither low nor high";
    if (IsSoftwareRenderer(rendererName))
        return {Level::Low, "software renderer " + std::string(rendererName) + skipped};
    if (rendererName.empty()) return {Level::High, "no OpenGL renderer" + skipped};
    return {Level::High, "renderer " + std::string(rendererName) + skipped};
}

}  // namespace eng
