/*
 * Holds the GLSL text for one frame's chain of passes. The shadow shaders lay down depth that the
 * lit shader samples; the sky, lit and particle shaders write linear colour. The bloom shaders
 * pick out the bright parts, shrink them and add them back up the sizes, and the composite shader
 * joins glow and scene before the tone curve and gamma. The interface shaders put out their
 * colours unconverted, so they belong after that step. Uniform names, attribute locations and the
 * in/out names between stages are a contract with the C++ side and between the strings, so change
 * both ends together.
 */
#pragma once

#include <string>

// GLSL sources of the OpenGL renderer. Colours arrive in linear space; the
// composite pass tone-maps and writes gamma-space pixels.
namespace eng::glsl {

// A matrix attribute takes one location per column: iModel fills 3 to 6 and iNormalMatrix 7 to 9,
// so a new attribute must stay clear of both. The normal is passed on unnormalised, and the
// fragment shader restores its length after interpolation. vShadow keeps its w, which Shadow()
// divides by.
inline constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = iNormalMatrix * aNormal;
    vShadow = uShadowMatrix * world;
    gl_Position = uViewProjection * world;
}
)";

// The sky's colour by view direction, shared by the sky and by the lit
// shader's fog so that distant objects fade into exactly the sky behind.
inline constexpr const char* kSkyColorFunction = R"(
// Warm horizon, a pale blue band just above it, deep blue overhead: a
// straight blend of warm and blue would pass through grey.
vec3 SkyColor(vec3 d) {
    if (d.y < 0.0) return mix(uSkyHorizon, uGround, clamp(-d.y * 5.0, 0.0, 1.0));
    vec3 band = mix(uSkyTop, vec3(1.0), 0.3);
    if (d.y < 0.07) return mix(uSkyHorizon, band, smoothstep(0.0, 0.07, d.y));
    return mix(band, uSkyTop, smoothstep(0.07, 0.45, d.y));
}
)";

// Ends before any function on purpose: LitFragment puts the optional SIMPLE_SHADING define and
// SkyColor straight after it. SkyColor reads uSkyTop, uSkyHorizon and uGround, which GLSL needs
// declared before their use, so those uniforms must stay in this part.
inline constexpr const char* kLitFragmentHead = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
out vec4 outColor;
uniform vec4 uBaseColor;
uniform vec3 uEmission;
uniform float uMetallic;
uniform float uRoughness;
uniform float uTileSize;
uniform int uLit;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform float uAmbient;
uniform float uFogStart;
uniform float uFogDensity;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

const float PI = 3.14159265;

)";

// Points outside the shadow map count as lit, and 0.0008 is taken off the depth so that a surface
// does not shadow itself. Grout starts 0.47 of a tile from its centre: on a 2 m tile that is about
// 6 cm from the edge, full at 2 cm. Roughness is held at 0.05 or more because at zero the
// highlight term D could divide zero by zero. Fog starts past uFogStart: 100 m beyond it at a
// density of 0.01 gives 1 - exp(-1), about 63% horizon colour.
inline constexpr const char* kLitFragmentBody = R"(
float Shadow() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef SIMPLE_SHADING
    // Four taps half a texel apart: the edge still steps, but softly.
    vec2 o = 0.5 * uShadowTexel;
    float z = p.z - 0.0008;
    return 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), z)) +
                   texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), z)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), z)));
#else
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - 0.0008));
    return sum / 9.0;
#endif
}

// Square tiles with darker grout and a faint checker, in world metres.
// Where a tile shrinks toward a pixel the pattern would shimmer, so it
// fades to its average shade with distance.
vec3 Tiles(vec3 albedo) {
    if (uTileSize <= 0.0) return albedo;
    // Projected on the plane the surface faces most, so walls tile too.
    vec3 a = abs(vNormal);
    vec2 t = (a.y >= a.x && a.y >= a.z ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy)) / uTileSize;
    vec2 w = fwidth(t);
    float blur = max(max(w.x, w.y), 1e-3);
    vec2 f = abs(fract(t) - 0.5);
    float grout = smoothstep(0.47 - blur, 0.49 + blur, max(f.x, f.y));
    float checker = mod(floor(t.x) + floor(t.y), 2.0);
    vec3 patterned = mix(albedo * mix(1.0, 0.88, checker), albedo * 0.55, grout);
    return mix(patterned, albedo * 0.9, smoothstep(0.08, 0.35, blur));
}

vec3 Fog(vec3 color) {
    float dist = length(uCameraPos - vWorld);
    float fog = 1.0 - exp(-max(dist - uFogStart, 0.0) * uFogDensity);
    return mix(color, uSkyHorizon, fog);
}

void main() {
    vec3 albedo = Tiles(uBaseColor.rgb);
    if (uLit == 0) {
        outColor = vec4(Fog(albedo + uEmission), uBaseColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 l = -uSunDir;
    vec3 h = normalize(l + v);
    float nl = max(dot(n, l), 0.0);
    float nv = max(dot(n, v), 1e-3);
    float nh = max(dot(n, h), 0.0);
    float hv = max(dot(h, v), 0.0);
    float rough = clamp(uRoughness, 0.05, 1.0);
    float a2 = rough * rough * rough * rough;
    float dd = nh * nh * (a2 - 1.0) + 1.0;
    float D = a2 / (PI * dd * dd);
    float k = (rough + 1.0) * (rough + 1.0) / 8.0;
    float G = (nl / (nl * (1.0 - k) + k)) * (nv / (nv * (1.0 - k) + k));
    vec3 F0 = mix(vec3(0.04), albedo, uMetallic);
    vec3 F = F0 + (1.0 - F0) * pow(1.0 - hv, 5.0);
    vec3 specular = D * G * F / (4.0 * max(nl, 1e-3) * nv);
    vec3 diffuse = (1.0 - F) * (1.0 - uMetallic) * albedo;
    float shadow = mix(1.0, Shadow(), uShadowStrength);
    vec3 color = (diffuse + specular * PI) * uSunColor * nl * shadow;

    // Sky light: a hemisphere for the diffuse part, the sky itself in
    // reflections, blurred toward the hemisphere as roughness rises.
    vec3 hemi = mix(uGround, mix(uSkyHorizon, uSkyTop, 0.6), n.y * 0.5 + 0.5);
    vec3 envF = F0 + (max(vec3(1.0 - rough), F0) - F0) * pow(1.0 - nv, 5.0);
#ifdef SIMPLE_SHADING
    vec3 env = hemi;
#else
    vec3 env = mix(SkyColor(reflect(-v, n)), hemi, rough);
#endif
    float skyShadow = mix(0.65, 1.0, shadow);
    color += (hemi * diffuse + env * envF) * uAmbient * skyShadow;
    color += uEmission;
    outColor = vec4(Fog(color), uBaseColor.a);
}
)";

// `simple` leaves out the costliest terms (see RenderQuality::simpleShading).
inline std::string LitFragment(bool simple) {
    // The order matters: #version has to come first, the define before the #ifdef lines that test
    // it, and SkyColor before the body that calls it. The simple variant takes four shadow taps
    // instead of nine and uses the hemisphere colour in place of the reflected sky.
    return std::string(kLitFragmentHead) + (simple ? "#define SIMPLE_SHADING 1\n" : "") + kSkyColorFunction +
           kLitFragmentBody;
}

// Multiplies position, iModel and uShadowMatrix just as kLitVertex does for vShadow. If the two
// drifted apart, the stored depth would no longer match the depth being compared, and shadows
// would shift or speckle.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uShadowMatrix;
void main() { gl_Position = uShadowMatrix * iModel * vec4(aPosition, 1.0); }
)";

// Empty because the pass needs depth alone, which the rasteriser writes without any help from the
// fragment shader.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// One triangle that covers the screen, with no vertex buffer.
inline constexpr const char* kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Declares the uniforms that SkyColor reads, so SkyFragment must join this part, then SkyColor,
// then the body.
inline constexpr const char* kSkyFragmentHead = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
)";

inline constexpr const char* kSkyFragmentBody = R"(void main() {
    vec2 ndc = vUv * 2.0 - 1.0;
    vec4 a = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 color = SkyColor(d);
    float s = max(dot(d, -uSunDir), 0.0);
    color += uSunColor * (pow(s, 1200.0) * 6.0 + pow(s, 24.0) * 0.12);
    outColor = vec4(color, 1.0);
}
)";

inline std::string SkyFragment() { return std::string(kSkyFragmentHead) + kSkyColorFunction + kSkyFragmentBody; }

// A particle with no stretch is a square built on the camera's right and up axes. A stretched one
// lies along iStretch and turns about that axis to face the camera: with size 0.2, stretch length
// 1 and corners at plus or minus 1, it reaches 1.1 along the axis and 0.1 to the side. The 1e-6
// test keeps normalize away from a zero vector. Colours are raised to 2.2 to bring them from gamma
// to linear space, and alpha is left as it is.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec3 iStretch;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPos;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 centre = iPositionSize.xyz;
    float extent = iPositionSize.w * 0.5;
    vec3 world;
    if (dot(iStretch, iStretch) > 1e-6) {
        vec3 axis = normalize(iStretch);
        vec3 side = normalize(cross(axis, uCameraPos - centre));
        world = centre + side * (aCorner.x * extent) + axis * aCorner.y * (length(iStretch) + extent);
    } else {
        world = centre + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * extent;
    }
    vCorner = aCorner;
    vColor = vec4(pow(iColor.rgb, vec3(2.2)), iColor.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Shapes the square into a soft round spot: alpha falls with the square of the distance left to
// the rim, so halfway out a quarter remains, and from radius 1 outward there is none. Colour is
// not multiplied by alpha here, so the blend function has to do that.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
uniform float uBrightness;
void main() {
    float fade = clamp(1.0 - length(vCorner), 0.0, 1.0);
    outColor = vec4(vColor.rgb * uBrightness, vColor.a * fade * fade);
}
)";

// Averages four taps and caps the result at 40, so one extremely bright spot cannot flood the
// glow. The knee eases colours in around the threshold instead of cutting them off: with threshold
// 1 and knee 0.5, brightness 0.5 keeps nothing, 1 keeps about 12.5% and 2 keeps half. The small
// constants prevent a division by zero when the knee or the colour is zero.
inline constexpr const char* kPrefilterFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
uniform float uThreshold;
uniform float uKnee;
void main() {
    vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    c = min(c * 0.25, vec3(40.0));
    float bright = max(c.r, max(c.g, c.b));
    float knee = uThreshold * uKnee + 1e-4;
    float soft = clamp(bright - uThreshold + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee);
    float keep = max(soft, bright - uThreshold) / max(bright, 1e-4);
    outColor = vec4(c * keep, 1.0);
}
)";

// Averages the same four diagonal taps as the prefilter, without threshold or cap, so an evenly
// coloured area keeps its brightness from one size to the next.
inline constexpr const char* kDownsampleFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uSource;
uniform vec2 uTexel;
void main() {
    vec3 c = texture(uSource, vUv + uTexel * vec2(-1.0, -1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, -1.0)).rgb +
             texture(uSource, vUv + uTexel * vec2(-1.0, 1.0)).rgb + texture(uSource, vUv + uTexel * vec2(1.0, 1.0)).rgb;
    outColor = vec4(c * 0.25, 1.0);
}
)";

// Blurs the smaller image with a 3 by 3 tent whose weights, 4 + 4 x 2 + 4 x 1, make the 16 it
// divides by. The larger image is added, not averaged, so brightness builds up over the chain: 1
// in both gives 2. uSpread widens the tent without adding taps.
inline constexpr const char* kUpsampleFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uLow;
uniform sampler2D uHigh;
uniform vec2 uTexel;
uniform float uSpread;
void main() {
    vec2 d = uTexel * uSpread;
    vec3 c = texture(uLow, vUv).rgb * 4.0;
    c += (texture(uLow, vUv + vec2(d.x, 0.0)).rgb + texture(uLow, vUv - vec2(d.x, 0.0)).rgb +
          texture(uLow, vUv + vec2(0.0, d.y)).rgb + texture(uLow, vUv - vec2(0.0, d.y)).rgb) * 2.0;
    c += texture(uLow, vUv + d).rgb + texture(uLow, vUv - d).rgb +
         texture(uLow, vUv + vec2(d.x, -d.y)).rgb + texture(uLow, vUv + vec2(-d.x, d.y)).rgb;
    outColor = vec4(texture(uHigh, vUv).rgb + c / 16.0, 1.0);
}
)";

// Glow joins in linear space, before exposure and the tone curve, so bright areas roll off
// together instead of clipping. The curve limits the result to 0 to 1, which also keeps pow away
// from negative input: a linear 1 at exposure 1 becomes about 0.80, and about 0.91 after gamma.
// Sharpening touches the scene alone, and at zero its four extra taps are skipped.
inline constexpr const char* kCompositeFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomIntensity;
uniform float uExposure;
uniform vec2 uSceneTexel;
uniform float uSharpen;
vec3 Filmic(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
// A scene drawn smaller than the window keeps its edges through the
// stretch that follows: each pixel is pushed away from the mean of its four
// neighbours, but never past their darkest and brightest, so a step regains
// the edge the stretch softens without the halo a plain sharpening would
// ring around it.
vec3 Upscaled() {
    vec3 c = texture(uScene, vUv).rgb;
    if (uSharpen <= 0.0) return c;
    vec3 n = texture(uScene, vUv + vec2(0.0, uSceneTexel.y)).rgb;
    vec3 s = texture(uScene, vUv - vec2(0.0, uSceneTexel.y)).rgb;
    vec3 e = texture(uScene, vUv + vec2(uSceneTexel.x, 0.0)).rgb;
    vec3 w = texture(uScene, vUv - vec2(uSceneTexel.x, 0.0)).rgb;
    vec3 lo = min(c, min(min(n, s), min(e, w)));
    vec3 hi = max(c, max(max(n, s), max(e, w)));
    return clamp(c + (c - (n + s + e + w) * 0.25) * uSharpen, lo, hi);
}
void main() {
    vec3 c = Upscaled() + texture(uBloom, vUv).rgb * uBloomIntensity;
    c = Filmic(c * uExposure);
    outColor = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

// A scene graded at its own smaller size, stretched over the window: one
// filtered tap a pixel, the edges having been kept where the scene's own
// pixels were graded.
inline constexpr const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
out vec4 outColor;
uniform sampler2D uImage;
void main() { outColor = texture(uImage, vUv); }
)";

// Takes positions in interface units with the origin at the top left and y downward, and flips y
// for OpenGL. On an 800 by 600 screen (0, 0) becomes (-1, 1), and (800, 600) becomes (1, -1).
// uScreen must not be zero.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Plain shapes use this shader too: GlUiPass binds a white pixel for them, so the product is just
// the vertex colour.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
uniform sampler2D uImage;
void main() { outColor = texture(uImage, vUv) * vColor; }
)";

}  // namespace eng::glsl
