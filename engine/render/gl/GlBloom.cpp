#include "engine/render/gl/GlBloom.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/GlShaders.h"

namespace eng {
namespace {

void Blit(GlProgram& program, GLuint texture, int sourceW, int sourceH) {
    program.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    program.Set("uSource", 0);
    program.Set("uTexel", 1.0f / static_cast<float>(sourceW), 1.0f / static_cast<float>(sourceH));
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

GlBloom::GlBloom()
    : prefilter_("bloom prefilter", glsl::kFullscreenVertex, glsl::kPrefilterFragment),
      downsample_("bloom downsample", glsl::kFullscreenVertex, glsl::kDownsampleFragment),
      upsample_("bloom upsample", glsl::kFullscreenVertex, glsl::kUpsampleFragment) {}

void GlBloom::Clear() {
    for (auto* chain : {&down_, &up_})
        for (const std::unique_ptr<GlRenderTarget>& level : *chain) level->Clear();
}

// The chain holds pointers, so references to earlier levels stay valid when it grows. Sizes are
// kept at 1 or more because repeated halving of a small window reaches 0.
GlRenderTarget& GlBloom::Level(std::vector<std::unique_ptr<GlRenderTarget>>& chain, std::size_t i, int w, int h) {
    while (chain.size() <= i) chain.push_back(std::make_unique<GlRenderTarget>());
    GlRenderTarget::Spec spec;
    spec.width = std::max(w, 1);
    spec.height = std::max(h, 1);
    spec.colorFormat = GL_RGBA16F;
    chain[i]->Ensure(spec);
    return *chain[i];
}

GLuint GlBloom::Apply(GLuint source, int width, int height, const RenderFrame::BloomSettings& s, int divisor) {
    if (!prefilter_.valid() || !downsample_.valid() || !upsample_.valid()) return 0;
    divisor = std::max(divisor, 2);
    int skipped = 0;  // halvings the smaller start already made
    for (int d = divisor; d > 2; d /= 2) ++skipped;
    int levels = std::max(std::clamp(static_cast<int>(std::floor(s.radius)) + 2, 2, 8) - skipped, 1);
    while (levels > 1 && (std::min(width, height) / divisor >> (levels - 1)) < 4) --levels;
    levels_ = levels;
    // Every level is drawn whole by one full-screen triangle, so nothing
    // the scene's passes left switched on may cut it short: culling above
    // all (the scene winds its faces the other way), which would leave a
    // level holding an older frame's glow.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);

    GlRenderTarget& first = Level(down_, 0, width / divisor, height / divisor);
    first.Bind();
    prefilter_.Use();
    prefilter_.Set("uThreshold", s.thresholdLinear);
    prefilter_.Set("uKnee", std::clamp(s.softKnee, 0.0f, 1.0f));
    // The four taps spread over the source texels each glow texel covers;
    // a larger start would otherwise pick a few pixels out of each block
    // and make bright edges flicker and blotch.
    const int blockSpread = divisor / 2;
    Blit(prefilter_, source, std::max(width / blockSpread, 1), std::max(height / blockSpread, 1));
    for (int i = 1; i < levels; ++i) {
        const GlRenderTarget& from = *down_[static_cast<std::size_t>(i - 1)];
        Level(down_, static_cast<std::size_t>(i), from.width() / 2, from.height() / 2).Bind();
        Blit(downsample_, from.colorTexture(), from.width(), from.height());
    }
    GLuint result = first.colorTexture();
    // Each doubling adds the wider glow below to the level above it; the
    // fraction of the radius widens the tent a little.
    const float spread = 1.0f + (s.radius - std::floor(s.radius)) * 0.5f;
    for (int i = levels - 2; i >= 0; --i) {
        const auto index = static_cast<std::size_t>(i);
        const GlRenderTarget& high = *down_[index];
        const GLuint low = i == levels - 2 ? down_[index + 1]->colorTexture() : up_[index + 1]->colorTexture();
        const GlRenderTarget& lowTarget = *down_[index + 1];
        GlRenderTarget& out = Level(up_, index, high.width(), high.height());
        out.Bind();
        upsample_.Use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, low);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, high.colorTexture());
        upsample_.Set("uLow", 0);
        upsample_.Set("uHigh", 1);
        upsample_.Set("uTexel", 1.0f / static_cast<float>(lowTarget.width()),
                      1.0f / static_cast<float>(lowTarget.height()));
        upsample_.Set("uSpread", spread);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        result = out.colorTexture();
    }
    glActiveTexture(GL_TEXTURE0);
    return result;
}

}  // namespace eng
