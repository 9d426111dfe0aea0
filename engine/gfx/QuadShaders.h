#pragma once
// The shaders a Material can name, by name. Every quad shader shares one vertex stage; a
// shader here is the GLSL 3.30 fragment stage that follows it.
//
// What the fragment stage receives:
//   in vec2 vUv;            texture coordinates of the quad corner (interpolated)
//   in vec4 vColor;         the quad's tint, straight alpha
//   in vec4 vReplacement;   rgb = replacement colour, a = how much of it (see Quad)
//   uniform sampler2D uTexture;   the quad's texture (premultiplied), unit 0
//   uniform sampler2D uLight;     the light buffer of the view, unit 1, when FF_LIGHT_BUFFER
//                                 is defined (a shader that mentions FF_LIGHT_BUFFER is built
//                                 twice: with it for views with a light buffer, without for
//                                 views lit by the ambient colour alone)
//   uniform vec4 uAmbient;        the ambient colour
//   uniform vec2 uLightScale;     gl_FragCoord.xy * uLightScale = light buffer coordinates
// and the material's properties as uniforms of their own names (textures from unit 2 on).
// It writes premultiplied colour to `out vec4 fragColor`.
//
// Built in: "Sprites/Unlit", "Sprites/Lit", "UI/Text", "Sprites/Mask" (stencil writes; the
// "_Cutoff" property), "Light2D/Point" (the light buffer's point lights) and
// "Hidden/ColorGrading" (the colour-lookup pass; "_LutTex", "_LutSize").
#include <string_view>

namespace Engine::Gfx::QuadShaders {

// The shared vertex stage.
const char* VertexSource();
// The fragment stage of that name, or null.
const char* FragmentSource(std::string_view name);

}  // namespace Engine::Gfx::QuadShaders
