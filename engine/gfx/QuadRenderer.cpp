/*
 * Collects quads as CPU vertices, groups neighbours with equal state into batches, and draws them
 * with indexed GL calls. Init must succeed for the current device, then Begin, Submit and End are
 * called in that order; Submit only records, and Flush does the drawing. Light, ambient, pass and
 * stencil clears apply to a whole flush, so changing one between Begin and End first draws what is
 * pending. The stored context generation ties the GL objects to their device, and everything is
 * dropped and rebuilt when that device is gone.
 */
#include "engine/gfx/QuadRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/gfx/GlFunctions.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/QuadShaders.h"

namespace Engine::Gfx {
namespace {

// NaN reads as 0 rather than reaching the float-to-int conversion.
std::uint8_t ToByte(float v) {
    // The order of the comparisons matters: NaN fails v > 0 and so takes the 0 branch. Adding 0.5
    // rounds to nearest, so 0.5 becomes 127.5 + 0.5 = 128 and 1.0 stays at 255.
    const float c = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

}  // namespace

// Release leaves out the GL deletes once the context is gone, so the renderer may be destroyed
// after its device.
QuadRenderer::~QuadRenderer() { Release(); }

void QuadRenderer::Release() {
    // Names from a dead context must not be deleted in a newer one, where the same numbers could
    // belong to other objects. The members are reset either way, so Init can start afresh.
    if (GraphicsDevice::IsContextAlive(generation_)) {
        if (vao_) gl::DeleteVertexArrays(1, &vao_);
        if (vbo_) gl::DeleteBuffers(1, &vbo_);
        if (ibo_) gl::DeleteBuffers(1, &ibo_);
    }
    vao_ = vbo_ = ibo_ = 0;
    vboBytes_ = 0;
    iboQuads_ = 0;
    programs_.clear();
    // Forgetting the failures lets each shader be tried again on the next device.
    failedPrograms_.clear();
    white_.reset();
    lightTexture_.reset();
    generation_ = 0;
    begun_ = false;
}

// Any number other than Lit or Text gives the unlit sprite material.
const std::shared_ptr<Material>& BuiltInMaterial(int quadMaterial) {
    switch (quadMaterial) {
        case QuadMaterial::Lit: return Material::SpriteLit();
        case QuadMaterial::Text: return Material::Text();
        default: return Material::SpriteUnlit();
    }
}

// Asks the shader once per name and keeps the answer, a negative one for an undeclared uniform
// included, so ignored properties cost only a map lookup afterwards.
int QuadRenderer::Program::Location(const std::string& name) {
    if (auto it = locations.find(name); it != locations.end()) return it->second;
    const int loc = shader->Location(name.c_str());
    locations.emplace(name, loc);
    return loc;
}

QuadRenderer::Program* QuadRenderer::ProgramFor(const std::string& shaderName, bool lightBuffer) {
    const char* fragment = QuadShaders::FragmentSource(shaderName);
    // A shader whose source never mentions the macro has no light buffer variant. It falls back to
    // the plain key here, so it is not compiled twice into identical programs.
    lightBuffer = lightBuffer && fragment && std::strstr(fragment, "FF_LIGHT_BUFFER");
    // The variant has its own entry: "Sprites/Lit" and "Sprites/Lit+light buffer" can both be
    // cached, and either can fail without affecting the other.
    const std::string key = lightBuffer ? shaderName + "+light buffer" : shaderName;
    if (auto it = programs_.find(key); it != programs_.end()) return &it->second;
    // A failed key is remembered, so a bad shader is built and reported once instead of in every
    // flush.
    if (failedPrograms_.count(key)) return nullptr;
    std::unique_ptr<Shader> shader;
    if (!fragment) {
        Log::Error("No quad shader is called \"" + shaderName + "\"; its quads are not drawn");
    } else if (lightBuffer) {
        // The define goes right after the #version line, which must stay first.
        std::string source(fragment);
        // With the first newline at index 12, the define goes in at index 13, the start of the
        // second line.
        const std::size_t lineEnd = source.find('\n');
        source.insert(lineEnd == std::string::npos ? source.size() : lineEnd + 1, "#define FF_LIGHT_BUFFER 1\n");
        shader = Shader::Create(QuadShaders::VertexSource(), source, key);
    } else {
        shader = Shader::Create(QuadShaders::VertexSource(), fragment, key);
    }
    if (!shader) {
        failedPrograms_.emplace(key, true);
        return nullptr;
    }
    Program program;
    program.viewProj = shader->Location("uViewProj");
    program.texture = shader->Location("uTexture");
    program.light = shader->Location("uLight");
    program.ambient = shader->Location("uAmbient");
    program.lightScale = shader->Location("uLightScale");
    program.shader = std::move(shader);
    return &programs_.emplace(key, std::move(program)).first->second;
}

bool QuadRenderer::Init() {
    // Calling Init again on a living context costs nothing and keeps the compiled programs.
    if (!programs_.empty() && GraphicsDevice::IsContextAlive(generation_)) return true;
    Release();  // objects of an earlier device are gone with it
    if (!GraphicsDevice::Current()) {
        Log::Error("The quad renderer needs a graphics device");
        return false;
    }
    // Must be set before the first GL object is made: Release deletes objects only when this
    // generation is alive, and the failure paths below rely on it.
    generation_ = GraphicsDevice::ContextGeneration();
    // The two sprite shaders are needed by nearly every frame: a driver that cannot build
    // them cannot draw anything.
    if (!ProgramFor(Material::SpriteUnlit()->shader()) || !ProgramFor(Material::SpriteLit()->shader())) {
        Release();
        return false;
    }

    // Drops errors left by earlier GL work, so the GetError check below speaks only for this
    // setup.
    gl::ClearErrors();
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ibo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the bound vertex array, so Flush gets it back just by
    // binding vao_. The GL_ARRAY_BUFFER binding is not stored there; each attribute pointer
    // captures the buffer bound when it is set.
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl::EnableVertexAttribArray(2);
    // Normalized bytes: the shader receives 0..255 as 0..1, which undoes ToByte.
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            reinterpret_cast<void*>(offsetof(Vertex, replacement)));
    gl::BindVertexArray(0);

    white_ = Texture::White();
    // Room for 1024 quads, the same as the smallest index buffer Flush makes.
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
    // An open pass is drawn first, while the old matrix and viewport are still in place.
    if (begun_) End();
    if (programs_.empty() || !GraphicsDevice::IsContextAlive(generation_)) {
        if (!warnedOutside_) Log::Error("QuadRenderer::Begin before a successful Init");
        warnedOutside_ = true;
        return;
    }
    std::memcpy(viewProj_, viewProj, sizeof(viewProj_));
    // At least 1 because Flush divides by these; the real GL viewport below may still be 0 wide or
    // high.
    viewportWidth_ = std::max(targetWidth, 1);
    viewportHeight_ = std::max(targetHeight, 1);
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

void QuadRenderer::SetLightTexture(std::shared_ptr<Texture> lightBuffer) {
    // Compares the pointer, not the contents. Going from null to a texture or back also changes
    // which shader variant Flush asks for.
    if (lightBuffer == lightTexture_) return;
    if (begun_) Flush();
    lightTexture_ = std::move(lightBuffer);
}

void QuadRenderer::SetDrawPass(DrawPass pass) {
    if (pass == pass_) return;
    if (begun_) Flush();  // what was submitted belongs to the pass it was submitted in
    pass_ = pass;
}

// The counters run on across Begin/End pairs until this is called.
void QuadRenderer::ResetStats() {
    for (int& d : drawCalls_) d = 0;
    for (int& q : quads_) q = 0;
    pass_ = DrawPass::Scene;
}

void QuadRenderer::Submit(const Quad& q) {
    if (!begun_) {
        // The flag is shared with Begin, so after a failed Begin the dropped quads add no further
        // messages.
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
    const Material* material = q.material ? q.material.get() : Material::SpriteUnlit().get();
    static const MaterialProperties kNone;
    const MaterialProperties& props = q.properties ? *q.properties : kNone;

    // Only the last batch is compared, because blending depends on draw order: textures A, B, A
    // give three batches, never two. Textures and materials are compared by pointer, property
    // blocks by value, so a null block and an empty one match.
    if (batches_.empty() || batches_.back().texture.get() != texture || batches_.back().material.get() != material ||
        batches_.back().stencil != q.stencil || !(batches_.back().properties == props)) {
        Batch batch;
        // The batch holds shared pointers, so the caller may let go of texture and material before
        // the flush. The property block is copied, but the material's own values are read at flush
        // time.
        batch.texture = texture == q.texture.get() ? q.texture : white_;
        batch.material = q.material ? q.material : Material::SpriteUnlit();
        batch.properties = props;
        batch.stencil = q.stencil;
        // Taken before this quad's vertices are added: with 12 vertices stored, the batch starts
        // at quad 3.
        batch.firstQuad = static_cast<int>(vertices_.size() / 4);
        batches_.push_back(std::move(batch));
    }
    ++batches_.back().quadCount;

    const std::uint8_t color[4] = {ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
    const std::uint8_t replacement[4] = {ToByte(q.replacementColor.r), ToByte(q.replacementColor.g),
                                         ToByte(q.replacementColor.b), ToByte(q.replacementValue)};
    const float u0 = q.uv.x, v0 = q.uv.y, u1 = q.uv.x + q.uv.width, v1 = q.uv.y + q.uv.height;
    // Pairs each UV with the corner of the same index, so corners must run around the quad
    // beginning at (u0, v0). With x 0.25 and width 0.5, u1 is 0.75; a negative width mirrors the
    // picture.
    const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) {
        Vertex v{q.corners[i].x, q.corners[i].y, uvs[i][0], uvs[i][1], {}, {}};
        std::memcpy(v.color, color, 4);
        std::memcpy(v.replacement, replacement, 4);
        vertices_.push_back(v);
    }
}

void QuadRenderer::ApplyStencil(StencilOp op) {
    switch (op) {
        case StencilOp::None:
            gl::Disable(GL_STENCIL_TEST);
            gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            return;
        case StencilOp::AddMask:
        case StencilOp::RemoveMask:
            gl::Enable(GL_STENCIL_TEST);
            // Masks write the stencil only. GL_INCR and GL_DECR count overlapping masks: where two
            // overlap the value is 2, and removing one leaves 1, still inside. Both stop at the
            // ends of the range instead of wrapping.
            gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            gl::StencilMask(0xFF);
            gl::StencilFunc(GL_ALWAYS, 0, 0xFF);
            gl::StencilOp(GL_KEEP, GL_KEEP, op == StencilOp::AddMask ? GL_INCR : GL_DECR);
            return;
        case StencilOp::VisibleInside:
        case StencilOp::VisibleOutside:
            gl::Enable(GL_STENCIL_TEST);
            gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            // Quads tested against the masks must not change the counts.
            gl::StencilMask(0x00);
            // Inside: 1 <= stencil (at least one mask); outside: 0 == stencil.
            if (op == StencilOp::VisibleInside)
                gl::StencilFunc(GL_LEQUAL, 1, 0xFF);
            else
                gl::StencilFunc(GL_EQUAL, 0, 0xFF);
            gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
            return;
    }
}

void QuadRenderer::ApplyProperties(Program& program, const MaterialProperties& props, int& nextUnit) {
    for (const MaterialProperties::Entry& e : props.entries()) {
        const int loc = program.Location(e.name);
        // The shader does not declare this name, so the value is left out.
        if (loc < 0) continue;
        switch (e.type) {
            case MaterialProperties::Type::Float: Shader::SetFloat(loc, e.value.x); break;
            case MaterialProperties::Type::Vector: Shader::SetVec4(loc, e.value.x, e.value.y, e.value.z, e.value.w); break;
            case MaterialProperties::Type::Texture: {
                // A missing or stale texture is replaced by white, so the sampler still has
                // something valid bound.
                const Texture* t = e.texture && e.texture->IsValid() ? e.texture.get() : white_.get();
                gl::ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + nextUnit));
                gl::BindTexture(GL_TEXTURE_2D, t->Id());
                Shader::SetInt(loc, nextUnit);
                // The caller's counter moves on, so a block's textures get units after the
                // material's. If both set one texture name, the material's goes to unit 2, the
                // block's to unit 3, and the sampler ends on 3.
                ++nextUnit;
                // Flush binds batch textures without choosing a unit, so unit 0 must be active
                // again.
                gl::ActiveTexture(GL_TEXTURE0);
                break;
            }
        }
    }
}

void QuadRenderer::Flush() {
    if (batches_.empty()) return;
    // Nothing can be drawn without the context, and the pending quads must not carry over into a
    // new one.
    if (!GraphicsDevice::IsContextAlive(generation_)) {
        vertices_.clear();
        batches_.clear();
        return;
    }
    // State is set here rather than in Begin so other GL work between Submits cannot leak in.
    gl::Enable(GL_BLEND);
    gl::BlendEquation(GL_FUNC_ADD);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(vao_);

    const int quadCount = static_cast<int>(vertices_.size() / 4);
    // The indices depend only on the quad's number, so the buffer is rewritten only when it grows.
    // A first flush of 3000 quads doubles 1024 to 2048 and then 4096.
    if (quadCount > iboQuads_) {
        int capacity = std::max(iboQuads_ * 2, 1024);
        while (capacity < quadCount) capacity *= 2;
        indices_.resize(static_cast<std::size_t>(capacity) * 6);
        for (int i = 0; i < capacity; ++i) {
            const std::uint32_t base = static_cast<std::uint32_t>(i) * 4;
            std::uint32_t* idx = &indices_[static_cast<std::size_t>(i) * 6];
            // Two triangles sharing the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6
            // and 6, 7, 4.
            idx[0] = base; idx[1] = base + 1; idx[2] = base + 2;
            idx[3] = base + 2; idx[4] = base + 3; idx[5] = base;
        }
        gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                       indices_.data(), GL_STATIC_DRAW);
        iboQuads_ = capacity;
    }

    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // At least doubles, so slowly rising counts do not enlarge the buffer at every flush.
    if (bytes > vboBytes_) vboBytes_ = std::max(bytes, vboBytes_ * 2);
    // Orphan the old storage so the driver need not wait for draws still reading it.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

    // What this flush has set so far. The start values match no batch, so the first one sets its
    // state in full and nothing is assumed about GL from before.
    const Material* material = nullptr;
    Program* program = nullptr;
    bool skip = false;
    const MaterialProperties* overrides = nullptr;
    StencilOp stencil = StencilOp::None;
    bool stencilSet = false;
    int blend = -1;
    GLuint boundTexture = 0;
    for (const Batch& batch : batches_) {
        if (!stencilSet || batch.stencil != stencil) {
            stencil = batch.stencil;
            stencilSet = true;
            ApplyStencil(stencil);
        }
        const bool newMaterial = batch.material.get() != material;
        if (newMaterial) {
            material = batch.material.get();
            Program* next = ProgramFor(material->shader(), lightTexture_ != nullptr);
            skip = next == nullptr;  // logged once when it failed to build
            if (next && next != program) {
                // These uniforms are set once per program switch, not per batch, which is why the
                // ambient and light setters flush before they change anything.
                program = next;
                program->shader->Use();
                Shader::SetMatrix4(program->viewProj, viewProj_);
                Shader::SetInt(program->texture, 0);
                Shader::SetInt(program->light, 1);
                Shader::SetVec4(program->ambient, ambient_.r, ambient_.g, ambient_.b, ambient_.a);
                Shader::SetVec2(program->lightScale, 1.0f / static_cast<float>(viewportWidth_),
                                1.0f / static_cast<float>(viewportHeight_));
                if (lightTexture_ && program->light >= 0) {
                    gl::ActiveTexture(GL_TEXTURE1);
                    gl::BindTexture(GL_TEXTURE_2D, lightTexture_->IsValid() ? lightTexture_->Id() : white_->Id());
                    gl::ActiveTexture(GL_TEXTURE0);
                }
            }
            const int wanted = static_cast<int>(material->blendMode());
            if (wanted != blend) {
                blend = wanted;
                switch (material->blendMode()) {
                    case BlendMode::Premultiplied: gl::Enable(GL_BLEND); gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
                    case BlendMode::Additive: gl::Enable(GL_BLEND); gl::BlendFuncSeparate(GL_ONE, GL_ONE, GL_ONE, GL_ONE); break;
                    case BlendMode::Opaque: gl::Disable(GL_BLEND); break;
                }
            }
        }
        // Leaves out the draw only. The stencil and blend tracking above has already moved on and
        // still agrees with GL.
        if (skip) continue;
        // The material's values, then this run's overrides over them.
        if (newMaterial || overrides != &batch.properties) {
            // Units 0 and 1 belong to the batch texture and the light buffer. The block comes
            // second so that it wins: with "_Cutoff" 0.5 in the material and 0.2 in the block, the
            // shader gets 0.2.
            int unit = 2;
            ApplyProperties(*program, material->properties(), unit);
            if (!batch.properties.empty()) ApplyProperties(*program, batch.properties, unit);
            overrides = &batch.properties;
        }
        if (batch.texture->Id() != boundTexture) {
            boundTexture = batch.texture->Id();
            gl::BindTexture(GL_TEXTURE_2D, boundTexture);
        }
        // Six indices of four bytes per quad, so a batch that starts at quad 3 begins at byte 72.
        gl::DrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstQuad) * 6 * sizeof(std::uint32_t)));
        ++drawCalls_[static_cast<int>(pass_)];
    }
    // Counted under the pass in force now, so SetDrawPass has to flush before it switches.
    quads_[static_cast<int>(pass_)] += quadCount;
    vertices_.clear();
    batches_.clear();

    // Leave the stencil writable and the colour on, so plain clears behave.
    ApplyStencil(StencilOp::None);
    gl::StencilMask(0xFF);
    gl::Enable(GL_BLEND);
}

void QuadRenderer::End() {
    if (!begun_) return;
    Flush();
    gl::BindVertexArray(0);
    begun_ = false;
}

void QuadRenderer::ClearStencil() {
    // Pending quads must be tested against the masks as they stand before the clear.
    if (begun_) Flush();
    if (!GraphicsDevice::IsContextAlive(generation_)) return;
    // A stencil clear obeys the write mask, so with a mask of 0 it would change nothing.
    gl::StencilMask(0xFF);
    gl::ClearStencil(0);
    gl::Clear(GL_STENCIL_BUFFER_BIT);
}

void QuadRenderer::Ortho(float left, float right, float bottom, float top, float out[16]) {
    std::fill(out, out + 16, 0.0f);
    out[0] = out[5] = out[10] = out[15] = 1.0f;
    if (right == left || top == bottom) return;  // a degenerate view draws nothing sensible; keep identity
    // Column-major, with the translation in 12 and 13. For left 0 and right 800 the scale is
    // 0.0025 and the offset -1, so x = 0 lands on -1 and x = 800 on 1.
    out[0] = 2.0f / (right - left);
    out[5] = 2.0f / (top - bottom);
    out[10] = -1.0f;
    out[12] = -(right + left) / (right - left);
    out[13] = -(top + bottom) / (top - bottom);
}

}  // namespace Engine::Gfx
