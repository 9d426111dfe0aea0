#include "engine/gfx/QuadShaders.h"

namespace Engine::Gfx::QuadShaders {
namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aReplacement;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec4 vReplacement;
void main() {
    vUv = aUv;
    vColor = aColor;
    vReplacement = aReplacement;
    gl_Position = uViewProj * vec4(aPosition, 0.0, 1.0);
}
)";

// Textures hold premultiplied colour: the replacement colour is scaled by the texel's alpha
// so that it stays inside the shape, and the tint is premultiplied before it multiplies.
#define FF_SPRITE_COMMON                                                     \
    "#version 330 core\n"                                                    \
    "in vec2 vUv;\n"                                                         \
    "in vec4 vColor;\n"                                                      \
    "in vec4 vReplacement;\n"                                                \
    "uniform sampler2D uTexture;\n"                                          \
    "uniform sampler2D uLight;\n"                                            \
    "uniform vec4 uAmbient;\n"                                               \
    "uniform vec2 uLightScale;\n"                                            \
    "out vec4 fragColor;\n"                                                  \
    "vec4 SpriteColor() {\n"                                                 \
    "    vec4 texel = texture(uTexture, vUv);\n"                             \
    "    texel.rgb = mix(texel.rgb, vReplacement.rgb * texel.a, vReplacement.a);\n" \
    "    return texel * vec4(vColor.rgb * vColor.a, vColor.a);\n"            \
    "}\n"

constexpr const char* kSpriteUnlit = FF_SPRITE_COMMON R"(
void main() { fragColor = SpriteColor(); }
)";

constexpr const char* kSpriteLit = FF_SPRITE_COMMON R"(
void main() {
    vec4 color = SpriteColor();
#ifdef FF_LIGHT_BUFFER
    vec3 light = texture(uLight, gl_FragCoord.xy * uLightScale).rgb;
#else
    vec3 light = uAmbient.rgb;
#endif
    fragColor = vec4(color.rgb * light, color.a);
}
)";

#undef FF_SPRITE_COMMON

// Glyph coverage is in the texture's alpha; the colour comes from the tint alone.
constexpr const char* kText = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vReplacement;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    float a = texture(uTexture, vUv).a * vColor.a;
    fragColor = vec4(vColor.rgb * a, a);
}
)";

// Colour writes are off while masks are drawn; only the stencil sees the fragments kept.
constexpr const char* kMask = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vReplacement;
uniform sampler2D uTexture;
uniform float _Cutoff;
out vec4 fragColor;
void main() {
    if (texture(uTexture, vUv).a <= _Cutoff) discard;
    fragColor = vec4(0.0);
}
)";

// A point light over its bounding square: uv 0..1 across it, the centre at 0.5. The vertex
// replacement channels carry inner radius / outer radius (r), falloff / 8 (g) and
// intensity / 4 (b); the light adds colour x intensity x (1 - t)^falloff, t going from 0 at
// the inner radius to 1 at the outer one.
constexpr const char* kPointLight = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vReplacement;
out vec4 fragColor;
void main() {
    float d = length(vUv * 2.0 - 1.0);
    float inner = vReplacement.r;
    float falloff = max(vReplacement.g * 8.0, 0.01);
    float intensity = vReplacement.b * 4.0;
    float t = clamp((d - inner) / max(1.0 - inner, 1e-4), 0.0, 1.0);
    float attenuation = pow(1.0 - t, falloff);
    fragColor = vec4(vColor.rgb * intensity * attenuation, 0.0);
}
)";

// The lookup texture is a strip of _LutSize squares, _LutSize pixels each: blue picks the
// square, red runs across it and green up it. Blue falls between two squares, so both are
// read and blended; the texture's own filtering blends red and green.
constexpr const char* kColorGrading = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vReplacement;
uniform sampler2D uTexture;
uniform sampler2D _LutTex;
uniform float _LutSize;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv);
    vec3 rgb = c.a > 0.0 ? clamp(c.rgb / c.a, 0.0, 1.0) : vec3(0.0);
    float n = max(_LutSize, 2.0);
    float b = rgb.b * (n - 1.0);
    float b0 = floor(b);
    float b1 = min(b0 + 1.0, n - 1.0);
    vec2 inSquare = vec2((rgb.r * (n - 1.0) + 0.5) / (n * n), (rgb.g * (n - 1.0) + 0.5) / n);
    vec3 lo = texture(_LutTex, inSquare + vec2(b0 / n, 0.0)).rgb;
    vec3 hi = texture(_LutTex, inSquare + vec2(b1 / n, 0.0)).rgb;
    fragColor = vec4(mix(lo, hi, b - b0) * c.a, c.a);
}
)";

struct Named {
    const char* name;
    const char* source;
};

constexpr Named kBuiltIn[] = {
    {"Sprites/Unlit", kSpriteUnlit}, {"Sprites/Lit", kSpriteLit},         {"UI/Text", kText},
    {"Sprites/Mask", kMask},         {"Light2D/Point", kPointLight}, {"Hidden/ColorGrading", kColorGrading},
};

}  // namespace

const char* VertexSource() { return kVertex; }

const char* FragmentSource(std::string_view name) {
    for (const Named& n : kBuiltIn)
        if (name == n.name) return n.source;
    return nullptr;
}

}  // namespace Engine::Gfx::QuadShaders
