/*
 * Turns a RenderFrame into a finished window image. Draw sizes the targets, renders shadows,
 * meshes, sky and particles into a linear HDR scene, resolves its samples, adds bloom, tone-maps
 * the result and lays the user interface on top at full size. The passes share GL state and the
 * members holding the window and scene sizes, which Draw sets first; passes mostly set the state
 * they need and put back what the next one relies on. Mesh draws go through DrawInstances, which
 * joins the cached mesh with the frame's instance buffer. Capture reads back what Draw left in the
 * back buffer.
 */
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/ui/UiDrawList.h"

namespace eng {
namespace {

constexpr float kExposure = 1.1f;
// A sun of intensity 1 lights a white surface facing it to about 1.8 in
// linear units: bright, with head-room before the tone curve flattens.
constexpr float kSunScale = 1.8f;
// Sharpening grows by 0.8 for each unit of stretch above 1: a 1920-wide window over a 960-wide
// scene gives 0.8, and from a stretch of 2.875 on the cap of 1.5 holds.
constexpr float kSharpenPerStretch = 0.8f;
constexpr float kMostSharpen = 1.5f;

// Approximates the display curve with a power of 2.2, so 0.5 becomes about 0.22. Negative input
// gives 0, since pow would return NaN for it.
float ToLinear(float c) { return c <= 0.0f ? 0.0f : std::pow(c, 2.2f); }

Color Linear(Color c) { return {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b), c.a}; }

// Emission may be brighter than white: the hue is linearised, the
// overshoot kept as a plain multiplier.
Color LinearHdr(Color c) {
    // For (2, 1, 0) the peak is 2, the hue (1, 0.5, 0) becomes about (1, 0.22, 0), and scaling
    // back gives (2, 0.44, 0); raising 2 directly would give about 4.6.
    const float peak = std::max({c.r, c.g, c.b});
    if (peak <= 1.0f) return Linear(c);
    return Linear(Color{c.r / peak, c.g / peak, c.b / peak, c.a}) * peak;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

GlRenderer::GlRenderer()
    : shadow_("shadow", glsl::kShadowVertex, glsl::kShadowFragment),
      sky_("sky", glsl::kFullscreenVertex, glsl::SkyFragment().c_str()),
      composite_("composite", glsl::kFullscreenVertex, glsl::kCompositeFragment),
      stretch_("stretch", glsl::kFullscreenVertex, glsl::kStretchFragment) {
    // A core profile refuses draws with no vertex array bound, even those that read no attributes.
    // This one has none enabled and serves the full-screen triangles.
    glGenVertexArrays(1, &emptyVao_);
    // One black texel stands in for the bloom image when there is none, so the composite needs no
    // second variant.
    const float black[4] = {0, 0, 0, 0};
    glGenTextures(1, &black_);
    glBindTexture(GL_TEXTURE_2D, black_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, 1, 1, 0, GL_RGBA, GL_FLOAT, black);
    // The default minifying filter expects mipmaps, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The floor of 1 keeps the range given to std::clamp in EnsureTargets valid.
    maxSamples_ = std::max(maxSamples, 1);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString may return null, which must not reach a std::string.
    deviceName_ = renderer ? renderer : "";
    Log::Info("OpenGL renderer: " + deviceName_ + ", " + (version ? version : "unknown version"));
}

GlRenderer::~GlRenderer() {
    glDeleteTextures(1, &black_);
    glDeleteVertexArrays(1, &emptyVao_);
}

// A driver that refuses multisampled targets is asked once; from then on
// the scene is drawn with one sample.
bool GlRenderer::EnsureTargets(int width, int height, const RenderQuality& quality) {
    // A request for 8 samples on a driver with a limit of 4 gives 4, and a request for 0 gives 1.
    const int samples = msaaRefused_ ? 1 : std::clamp(quality.msaaSamples, 1, maxSamples_);
    GlRenderTarget::Spec scene{width, height, GL_RGBA16F, GlRenderTarget::Spec::Depth::Buffer, samples};
    if (!scene_.Ensure(scene)) {
        // With one sample already there is nothing simpler to fall back to, so the frame is given
        // up.
        if (samples == 1) return false;
        msaaRefused_ = true;
        scene.samples = 1;
        if (!scene_.Ensure(scene)) return false;
    }
    const int shadowSize = std::max(quality.shadowMapSize, 1);
    GlRenderTarget::Spec shadow{shadowSize, shadowSize, 0, GlRenderTarget::Spec::Depth::ShadowTexture, 1};
    if (!shadowMap_.Ensure(shadow)) return false;
    if (scene.samples == 1) {
        // A one-sample scene is read directly from its own texture, so the resolve target's memory
        // can go.
        resolved_.Release();
        return true;
    }
    GlRenderTarget::Spec resolved{width, height, GL_RGBA16F, GlRenderTarget::Spec::Depth::None, 1};
    return resolved_.Ensure(resolved);
}

// A scene smaller than the window is tone-mapped at its own size into a
// target of display colours and then stretched: the grading's taps, tone
// curve and gamma run once per scene pixel rather than once per window
// pixel, which on a software renderer is most of what a small scene saves.
bool GlRenderer::EnsureGradedTarget() {
    // False tells Draw to composite straight into the window, both when the sizes match and when
    // the driver refuses the target.
    if (sceneWidth_ == width_ && sceneHeight_ == height_) {
        graded_.Release();
        return false;
    }
    GlRenderTarget::Spec graded{sceneWidth_, sceneHeight_, GL_RGBA8, GlRenderTarget::Spec::Depth::None, 1};
    return graded_.Ensure(graded);
}

GlProgram& GlRenderer::LitProgram(bool simple) {
    // Each variant is compiled on its first use. One that failed to compile is kept as well, so
    // the error is logged once and not every frame; DrawBatches then skips its draws.
    std::unique_ptr<GlProgram>& program = litPrograms_[simple ? 1 : 0];
    if (!program)
        program = std::make_unique<GlProgram>(simple ? "lit (simple)" : "lit", glsl::kLitVertex,
                                              glsl::LitFragment(simple).c_str());
    return *program;
}

// The scene's colour as a texture: resolved from its samples, or the
// scene's own texture when it has one sample.
GLuint GlRenderer::ResolveScene() {
    // The colour texture exists just for a one-sample scene, so a zero here means multisampling.
    if (scene_.colorTexture()) return scene_.colorTexture();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.framebuffer());
    // Resolving samples requires source and destination rectangles of the same size, which
    // EnsureTargets guarantees by giving both targets the scene's size.
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    return resolved_.colorTexture();
}

void GlRenderer::Draw(const RenderFrame& frame) {
    width_ = frame.width;
    height_ = frame.height;
    // The 3D scene may be drawn smaller and stretched over the window by
    // the composite; the user interface is always drawn at full size.
    const float scale = std::clamp(frame.quality.renderScale, 0.25f, 1.0f);
    // A 1366-pixel width at scale 0.5 gives 683. The floor of 1 keeps the size valid for very
    // small windows.
    sceneWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
    sceneHeight_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    // The size test comes first so that an empty window allocates no targets. Leaving here also
    // skips the user interface and the mesh cache's frame count.
    if (width_ <= 0 || height_ <= 0 || !EnsureTargets(sceneWidth_, sceneHeight_, frame.quality)) return;
    // Buffer bindings for indices belong to the bound vertex array, so a neutral one is kept bound
    // between passes to keep a mesh's own array from being altered.
    glBindVertexArray(emptyVao_);
    lit_ = &LitProgram(frame.quality.simpleShading);
    DrawScene(frame);
    const GLuint sceneColor = ResolveScene();
    glBindVertexArray(emptyVao_);
    GLuint bloom = black_;
    float bloomScale = 0.0f;
    if (frame.bloom.enabled && frame.bloom.intensity > 0.0f)
        if (GLuint glow =
                bloom_.Apply(sceneColor, sceneWidth_, sceneHeight_, frame.bloom, frame.quality.bloomDivisor)) {
            bloom = glow;
            // Intensity is shared over the bloom levels: 0.9 with 6 levels gives 0.15. The
            // division follows Apply, which has prepared the levels for this frame.
            bloomScale = frame.bloom.intensity / static_cast<float>(bloom_.levels());
        }
    if (EnsureGradedTarget()) {
        Composite(sceneColor, bloom, bloomScale, graded_.framebuffer(), sceneWidth_, sceneHeight_);
        Stretch(graded_.colorTexture());
    } else {
        Composite(sceneColor, bloom, bloomScale, 0, width_, height_);
    }
    // Both branches above end with the window's framebuffer and full-size viewport bound, which
    // this draw builds on.
    if (frame.ui) ui_.Draw(*frame.ui, width_, height_);
    meshes_.EndFrame();
}

// Draws the frame once with one faint particle per blend mode added, so that work which drivers
// put off until a shader's first draw happens here. A frame without a camera returns from
// DrawScene before the particles.
void GlRenderer::Prepare(const RenderFrame& frame) {
    RenderFrame warm = frame;
    for (BlendMode blend : {BlendMode::Additive, BlendMode::Transparent}) {
        RenderFrame::ParticleInstance particle;
        particle.position = frame.cameraPosition + frame.cameraForward * 5.0f;
        particle.size = 0.1f;
        particle.color = Color{1.0f, 1.0f, 1.0f, 0.01f};
        // The batch records the particle count before the push below, so it points at the new
        // particle: with 200 particles already there, the two batches start at 200 and 201.
        // Swapping the lines would point past the end.
        warm.particleBatches.push_back({blend, warm.particles.size(), 1});
        warm.particles.push_back(particle);
    }
    Draw(warm);
    // Blocks until the GPU has finished, so the cost is paid before returning.
    glFinish();
}

// The order matters: opaque meshes fill the depth buffer, the sky fills what they left open, and
// see-through meshes and particles blend over both.
void GlRenderer::DrawScene(const RenderFrame& frame) {
    const bool shadows = frame.hasCamera && frame.sun.present && frame.sun.shadows;
    const Matrix4x4 shadowMatrix = shadows ? frame.sun.shadowMatrix : Matrix4x4::identity();
    // The shadow pass and both mesh passes read from this buffer, so it is filled before any of
    // them.
    instances_.Upload(frame);
    if (shadows) DrawShadowMap(frame, shadowMatrix);
    scene_.Bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Depth writes have to be on, or glClear would leave the old depth in place.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Without a camera the cleared black scene still goes through the composite, so the user
    // interface appears over black.
    if (!frame.hasCamera) return;
    const Matrix4x4 viewProjection = frame.projection * frame.view;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Faces wind counter-clockwise about their outward normal; the left-
    // handed view turns that into clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Makes the lit program current, which the uShadowStrength line below depends on.
    SetSceneUniforms(frame, viewProjection, shadowMatrix);
    lit_->Set("uShadowStrength", shadows ? frame.sun.shadowStrength : 0.0f);
    DrawBatches(frame.opaque, frame.opaqueBatches, instances_.opaqueBase(), false);
    DrawSky(frame, viewProjection);
    // See-through meshes are still tested against opaque depth, but do not hide one another or the
    // particles drawn after them.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    DrawBatches(frame.transparent, frame.transparentBatches, instances_.transparentBase(), true);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    particles_.Draw(frame, viewProjection);
}

void GlRenderer::DrawShadowMap(const RenderFrame& frame, const Matrix4x4& shadowMatrix) {
    if (!shadow_.valid()) return;
    shadowMap_.Bind();
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Both sides of a face are drawn, so thin or single-sided meshes cast shadows from either
    // direction.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on slopes, so that a surface does not
    // shadow itself through rounding. It is switched off below, or the scene's own depths would
    // shift too.
    glPolygonOffset(2.0f, 4.0f);
    shadow_.Use();
    shadow_.Set("uShadowMatrix", shadowMatrix);
    for (const RenderFrame::Batch& batch : frame.shadowBatches)
        DrawInstances(*frame.shadowCasters[batch.first].mesh, instances_.shadowBase() + batch.first, batch.count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(emptyVao_);
}

void GlRenderer::DrawSky(const RenderFrame& frame, const Matrix4x4& viewProjection) {
    if (!sky_.valid()) return;
    // Drawn after the opaque meshes, on the far plane with a less-or-equal
    // test: the sky shades only the pixels that nothing covers.
    glDepthRange(1.0, 1.0);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    sky_.Set("uInverseViewProjection", viewProjection.inverse());
    sky_.Set("uSkyTop", Linear(frame.sky.top), false);
    sky_.Set("uSkyHorizon", Linear(frame.sky.horizon), false);
    sky_.Set("uGround", Linear(frame.sky.ground), false);
    sky_.Set("uSunDir", frame.sun.direction.normalized());
    // The sky gets the sun's plain intensity, while SetSceneUniforms also applies kSunScale:
    // intensity 1 is 1 here and 1.8 there.
    sky_.Set("uSunColor", frame.sun.present ? Linear(frame.sun.color) * frame.sun.intensity : Color::black(), false);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The see-through meshes and particles that follow rely on the normal depth range and the
    // strict less test.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glDepthRange(0.0, 1.0);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::SetSceneUniforms(const RenderFrame& frame, const Matrix4x4& viewProjection,
                                  const Matrix4x4& shadowMatrix) {
    lit_->Use();
    lit_->Set("uViewProjection", viewProjection);
    lit_->Set("uShadowMatrix", shadowMatrix);
    lit_->Set("uCameraPos", frame.cameraPosition);
    lit_->Set("uSunDir", frame.sun.direction.normalized());
    lit_->Set("uSunColor",
              frame.sun.present ? Linear(frame.sun.color) * (frame.sun.intensity * kSunScale) : Color::black(), false);
    lit_->Set("uSkyTop", Linear(frame.sky.top), false);
    lit_->Set("uSkyHorizon", Linear(frame.sky.horizon), false);
    lit_->Set("uGround", Linear(frame.sky.ground), false);
    lit_->Set("uAmbient", frame.sky.ambientIntensity);
    lit_->Set("uFogStart", frame.sky.fogStart);
    lit_->Set("uFogDensity", frame.sky.fogDensity);
    // The same floor of 1 as in EnsureTargets keeps this equal to one texel of the real map:
    // 1/2048 for a size of 2048.
    const float texel = 1.0f / static_cast<float>(std::max(frame.quality.shadowMapSize, 1));
    lit_->Set("uShadowTexel", texel, texel);
    // The map stays on unit 0 through the opaque and the see-through batches, so a pass between
    // them must not bind another texture there.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.depthTexture());
    lit_->Set("uShadowMap", 0);
}

void GlRenderer::SetMaterial(const Material& m) {
    // Both colours are made linear before they are multiplied. Their alphas multiply unchanged, so
    // 0.5 and 0.5 give an opacity of 0.25.
    lit_->Set("uBaseColor", Multiply(Linear(m.GetColor("_Color")), Linear(m.GetColor("_TintColor"))));
    lit_->Set("uEmission", LinearHdr(m.GetColor("_EmissionColor")), false);
    lit_->Set("uMetallic", std::clamp(m.GetFloat("_MetallicAmount"), 0.0f, 1.0f));
    lit_->Set("uRoughness", std::clamp(m.GetFloat("_Roughness"), 0.0f, 1.0f));
    lit_->Set("uTileSize", m.GetFloat("_TileSize"));
    lit_->Set("uLit", m.lit ? 1 : 0);
    if (m.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Set for opaque materials too, where it has no effect because blending is off during that
    // pass.
    if (m.blend == BlendMode::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// A batch is a run of neighbouring items, drawn with the mesh and material of its first one, so
// the whole run must share them. Its first index counts within `items`, and `base` moves it to
// that list's place in the instance buffer.
void GlRenderer::DrawBatches(const std::vector<RenderFrame::Item>& items,
                             const std::vector<RenderFrame::Batch>& batches, std::size_t base, bool blended) {
    if (!lit_->valid()) return;
    lit_->Use();
    const Material* current = nullptr;
    for (const RenderFrame::Batch& batch : batches) {
        const RenderFrame::Item& item = items[batch.first];
        // Neighbouring opaque batches with the same material skip the uniform uploads.
        if (item.material != current || blended) {
            SetMaterial(*item.material);
            current = item.material;
        }
        DrawInstances(*item.mesh, base + batch.first, batch.count);
    }
    glBindVertexArray(emptyVao_);
}

void GlRenderer::DrawInstances(const Mesh& mesh, std::size_t firstInstance, std::size_t count) {
    // Get may upload the mesh, so it runs before the vertex array is bound; PointAt changes the
    // bound array, so it runs after.
    const GlMeshCache::Entry& entry = meshes_.Get(mesh);
    glBindVertexArray(entry.vao);
    instances_.PointAt(firstInstance);
    // The null pointer is a byte offset of 0 into the index buffer recorded in the mesh's vertex
    // array.
    glDrawElementsInstanced(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

void GlRenderer::Composite(GLuint scene, GLuint bloom, float bloomScale, GLuint target, int width, int height) {
    // The target and viewport are set before the validity test, so the user interface still lands
    // in the window if the shader failed.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (!composite_.valid()) return;
    composite_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloom);
    composite_.Set("uScene", 0);
    composite_.Set("uBloom", 1);
    composite_.Set("uBloomIntensity", bloomScale);
    composite_.Set("uExposure", kExposure);
    composite_.Set("uSceneTexel", 1.0f / static_cast<float>(sceneWidth_), 1.0f / static_cast<float>(sceneHeight_));
    // The smaller the scene against the window, the more its edges will be
    // softened by the stretch.
    const float stretch = static_cast<float>(width_) / static_cast<float>(std::max(sceneWidth_, 1));
    composite_.Set("uSharpen", std::clamp((stretch - 1.0f) * kSharpenPerStretch, 0.0f, kMostSharpen));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // Other code, such as GlRenderTarget::Ensure, binds textures without choosing a unit and would
    // otherwise change unit 1.
    glActiveTexture(GL_TEXTURE0);
}

// Smoothing comes from the linear filter that GlRenderTarget sets on its colour textures.
void GlRenderer::Stretch(GLuint graded) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
    if (!stretch_.valid()) return;
    stretch_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, graded);
    stretch_.Set("uImage", 0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Wipes the targets so that no pixels of the old scene remain in them; a GlRenderTarget that has
// not been created ignores the call.
void GlRenderer::SceneChanged() {
    scene_.Clear();
    resolved_.Clear();
    shadowMap_.Clear();
    graded_.Clear();
    bloom_.Clear();
}

// Reads the window at the size of the last Draw. It has to run before the buffers are swapped,
// since the back buffer's contents are undefined afterwards.
bool GlRenderer::Capture(RgbaImage& out) {
    if (width_ <= 0 || height_ <= 0) return false;
    out.width = width_;
    out.height = height_;
    out.rgba.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    // GL rows run bottom-up; images top-down.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends toward the middle: with 5 rows, 0 trades with 4 and 1 with 3,
    // while row 2 stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = out.rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = out.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // Blending leaves arbitrary alpha in the window, so each pixel is made opaque for the saved
    // image.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return true;
}

}  // namespace eng
