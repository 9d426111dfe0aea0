#include "engine/gfx/QuadRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"

namespace Engine::Gfx {
namespace {

constexpr const char* kVertexSource = R"(#version 330 core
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

constexpr const char* kFragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vReplacement;
uniform sampler2D uTexture;
uniform int uMaterial;   // 0 unlit, 1 lit, 2 text
uniform int uMaskWrite;  // 1 while writing a sprite mask
uniform vec4 uAmbient;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uMaskWrite == 1) {
        if (texel.a <= 0.5) discard;
        fragColor = vec4(0.0);
        return;
    }
    if (uMaterial == 2) texel.rgb = vec3(1.0);
    texel.rgb = mix(texel.rgb, vReplacement.rgb, vReplacement.a);
    vec4 color = texel * vColor;
    if (uMaterial == 1) color.rgb *= uAmbient.rgb;
    fragColor = color;
}
)";

// NaN reads as 0 rather than reaching the float-to-int conversion.
std::uint8_t ToByte(float v) {
    const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

}  // namespace

QuadRenderer::~QuadRenderer() { Release(); }

void QuadRenderer::Release() {
    if (GraphicsDevice::IsContextAlive(generation_)) {
        if (vao_) gl::DeleteVertexArrays(1, &vao_);
        if (vbo_) gl::DeleteBuffers(1, &vbo_);
        if (ibo_) gl::DeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    vboBytes_ = 0;
    iboQuads_ = 0;
    shader_.reset();
    white_.reset();
    generation_ = 0;
    begun_ = false;
}

bool QuadRenderer::Init() {
    if (shader_ && GraphicsDevice::IsContextAlive(generation_)) return true;
    Release();  // objects of an earlier device are gone with it
    if (!GraphicsDevice::Current()) {
        Log::Error("The quad renderer needs a graphics device");
        return false;
    }
    shader_ = Shader::Create(kVertexSource, kFragmentSource, "quads");
    if (!shader_) return false;
    locViewProj_ = shader_->Location("uViewProj");
    locTexture_ = shader_->Location("uTexture");
    locAmbient_ = shader_->Location("uAmbient");
    locMaterial_ = shader_->Location("uMaterial");
    locMaskWrite_ = shader_->Location("uMaskWrite");

    generation_ = GraphicsDevice::ContextGeneration();
    gl::ClearErrors();
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, replacement)));
    gl::BindVertexArray(0);

    white_ = Texture::White();
    vertices_.reserve(4 * 1024);
    batches_.reserve(256);
    if (!white_ || gl::GetError() != GL_NO_ERROR) {
        Log::Error("Could not set up the quad renderer's buffers");
        Release();
        return false;
    }
    return true;
}

void QuadRenderer::Begin(const float viewProj[16], int targetWidth, int targetHeight) {
    if (begun_) End();
    if (!shader_ || !GraphicsDevice::IsContextAlive(generation_)) {
        if (!warnedOutside_) Log::Error("QuadRenderer::Begin before a successful Init");
        warnedOutside_ = true;
        return;
    }
    std::memcpy(viewProj_, viewProj, sizeof(viewProj_));
    gl::Viewport(0, 0, std::max(targetWidth, 0), std::max(targetHeight, 0));
    vertices_.clear();
    batches_.clear();
    begun_ = true;
}

void QuadRenderer::SetAmbient(Color lightColor) {
    if (lightColor == ambient_) return;
    if (begun_) Flush();  // quads already submitted keep the light they were lit by
    ambient_ = lightColor;
}

void QuadRenderer::Submit(const Quad& q) {
    if (!begun_) {
        if (!warnedOutside_) Log::Error("QuadRenderer::Submit outside Begin/End; quad dropped");
        warnedOutside_ = true;
        return;
    }
    const Texture* texture = q.texture.get();
    if (texture && !texture->IsValid()) {
        if (!warnedStale_) Log::Error("A quad uses a texture from a destroyed device; drawn white");
        warnedStale_ = true;
        texture = nullptr;
    }
    if (!texture) texture = white_.get();
    const int material = std::clamp(q.material, 0, 2);
    const int stencil = std::clamp(q.stencilMode, 0, 3);

    if (batches_.empty() || batches_.back().texture.get() != texture || batches_.back().material != material ||
        batches_.back().stencilMode != stencil) {
        Batch batch;
        batch.texture = texture == q.texture.get() ? q.texture : white_;
        batch.material = material;
        batch.stencilMode = stencil;
        batch.firstQuad = static_cast<int>(vertices_.size() / 4);
        batches_.push_back(std::move(batch));
    }
    ++batches_.back().quadCount;

    const std::uint8_t color[4] = {ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
    const std::uint8_t replacement[4] = {ToByte(q.replacementColor.r), ToByte(q.replacementColor.g),
                                         ToByte(q.replacementColor.b), ToByte(q.replacementValue)};
    const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
    const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        Vertex v{q.corners[i].x, q.corners[i].y, uvs[i][0], uvs[i][1], {}, {}};
        std::memcpy(v.color, color, 4);
        std::memcpy(v.replacement, replacement, 4);
        vertices_.push_back(v);
    }
}

void QuadRenderer::ApplyStencil(int mode) {
    if (mode == StencilMode::None) {
        gl::Disable(GL_STENCIL_TEST);
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        return;
    }
    gl::Enable(GL_STENCIL_TEST);
    if (mode == StencilMode::WriteMask) {
        gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        gl::StencilMask(0xFF);
        gl::StencilFunc(GL_ALWAYS, 1, 0xFF);
        gl::StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    } else {
        gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        gl::StencilMask(0x00);
        gl::StencilFunc(mode == StencilMode::VisibleInside ? GL_EQUAL : GL_NOTEQUAL, 1, 0xFF);
        gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

void QuadRenderer::Flush() {
    if (batches_.empty()) return;
    if (!GraphicsDevice::IsContextAlive(generation_)) {
        vertices_.clear();
        batches_.clear();
        return;
    }
    // State is set here rather than in Begin so other GL work between Submits cannot leak in.
    shader_->Use();
    Shader::SetMatrix4(locViewProj_, viewProj_);
    Shader::SetInt(locTexture_, 0);
    Shader::SetVec4(locAmbient_, ambient_.r, ambient_.g, ambient_.b, ambient_.a);
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);

    const int quadCount = static_cast<int>(vertices_.size() / 4);
    if (quadCount > iboQuads_) {
        int capacity = std::max(iboQuads_ * 2, 1024);
        while (capacity < quadCount) capacity *= 2;
        indices_.resize(static_cast<std::size_t>(capacity) * 6);
        for (int i = 0; i < capacity; ++i) {
            const std::uint32_t base = static_cast<std::uint32_t>(i) * 4;
            std::uint32_t* idx = &indices_[static_cast<std::size_t>(i) * 6];
            idx[0] = base; idx[1] = base + 1; idx[2] = base + 2;
            idx[3] = base + 2; idx[4] = base + 3; idx[5] = base;
        }
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                       indices_.data(), GL_STATIC_DRAW);
        iboQuads_ = capacity;
    }

    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    if (bytes > vboBytes_) vboBytes_ = std::max(bytes, vboBytes_ * 2);
    // Orphan the old storage so the driver need not wait for draws still reading it.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    int material = -1, stencil = -1;
    GLuint boundTexture = 0;
    for (const Batch& batch : batches_) {
        if (batch.stencilMode != stencil) {
            stencil = batch.stencilMode;
            ApplyStencil(stencil);
            Shader::SetInt(locMaskWrite_, stencil == StencilMode::WriteMask ? 1 : 0);
        }
        if (batch.material != material) {
            material = batch.material;
            Shader::SetInt(locMaterial_, material);
        }
        if (batch.texture->Id() != boundTexture) {
            boundTexture = batch.texture->Id();
            gl::BindTexture(GL_TEXTURE_2D, boundTexture);
        }
        gl::DrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    quads_ += quadCount;
    vertices_.clear();
    batches_.clear();

    // Leave the stencil writable and the colour on, so plain clears behave.
    ApplyStencil(StencilMode::None);
    gl::StencilMask(0xFF);
}

void QuadRenderer::End() {
    if (!begun_) return;
    Flush();
    gl::BindVertexArray(0);
    begun_ = false;
}

void QuadRenderer::ClearStencil() {
    if (begun_) Flush();
    if (!GraphicsDevice::IsContextAlive(generation_)) return;
    gl::StencilMask(0xFF);
    gl::ClearStencil(0);
    gl::Clear(GL_STENCIL_BUFFER_BIT);
}

void QuadRenderer::Ortho(float left, float right, float bottom, float top, float out[16]) {
    std::fill(out, out + 16, 0.0f);
    out[0] = out[5] = out[10] = out[15] = 1.0f;
    if (right == left || top == bottom) return;  // a degenerate view draws nothing sensible; keep identity
    out[0] = 2.0f / (right - left);
    out[5] = 2.0f / (top - bottom);
    out[10] = -1.0f;
    out[12] = -(right + left) / (right - left);
    out[13] = -(top + bottom) / (top - bottom);
}

}  // namespace Engine::Gfx
