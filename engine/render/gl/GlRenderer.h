#pragma once

#include <memory>
#include <string>
#include "engine/render/gl/GlBloom.h"
#include "engine/render/gl/GlInstanceBuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlParticlePass.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlUiPass.h"

#include "engine/render/RenderBackend.h"

namespace eng {

// The OpenGL 3.3 core renderer. Needs a current context (the window's).
// Each frame: the sun's shadow map; sky, opaque and see-through meshes and
// particles into an HDR target (multisampled, smaller than the window and
// simply shaded as the frame's quality asks); its bloom; tone-mapping into
// the window, or, for a smaller scene, at the scene's size and then
// stretched over the window; then the user interface on top.
class GlRenderer : public RenderBackend {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    bool drawsFrames() const override { return true; }
    void Draw(const RenderFrame& frame) override;
    // Also draws a particle of each blend mode, so that the first effect
    // of a run does not stall on the driver compiling its pass.
    void Prepare(const RenderFrame& frame) override;
    bool Capture(RgbaImage& out) override;
    void SceneChanged() override;
    std::string deviceName() const override { return deviceName_; }

private:
    bool EnsureTargets(int width, int height, const RenderQuality& quality);
    GLuint ResolveScene();
    void DrawShadowMap(const RenderFrame& frame, const Matrix4x4& shadowMatrix);
    void DrawSky(const RenderFrame& frame, const Matrix4x4& viewProjection);
    void SetSceneUniforms(const RenderFrame& frame, const Matrix4x4& viewProjection, const Matrix4x4& shadowMatrix);
    void SetMaterial(const Material& material);
    void DrawBatches(const std::vector<RenderFrame::Item>& items, const std::vector<RenderFrame::Batch>& batches,
                     std::size_t base, bool blended);
    void DrawInstances(const Mesh& mesh, std::size_t firstInstance, std::size_t count);
    void DrawScene(const RenderFrame& frame);
    bool EnsureGradedTarget();
    // Tone-maps the scene and its glow into `target` (0: the window).
    void Composite(GLuint scene, GLuint bloom, float bloomScale, GLuint target, int width, int height);
    void Stretch(GLuint graded);
    GlProgram& LitProgram(bool simple);

    GlMeshCache meshes_;
    GlInstanceBuffer instances_;
    // Compiled on first use: a run draws with one of them.
    std::unique_ptr<GlProgram> litPrograms_[2];
    GlProgram* lit_ = nullptr;  // the one this frame draws with
    GlProgram shadow_;
    GlProgram sky_;
    GlProgram composite_;
    GlProgram stretch_;
    GlRenderTarget scene_;
    GlRenderTarget resolved_;
    GlRenderTarget shadowMap_;
    GlRenderTarget graded_;  // the tone-mapped scene, when smaller than the window
    GlBloom bloom_;
    GlParticlePass particles_;
    GlUiPass ui_;
    GLuint emptyVao_ = 0;
    GLuint black_ = 0;
    std::string deviceName_;
    int maxSamples_ = 1;
    bool msaaRefused_ = false;
    int width_ = 0;
    int height_ = 0;
    int sceneWidth_ = 0;
    int sceneHeight_ = 0;
};

}  // namespace eng
