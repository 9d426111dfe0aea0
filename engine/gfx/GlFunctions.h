/*
 * Keeps one list of GL functions and expands it twice: here into a typed pointer per function, and
 * in LoadFunctions into the lookup that fills each pointer. The pointers carry the GL names
 * without the gl prefix, so glBindTexture is called as gl::BindTexture. They start null and are
 * filled once a context is current; a call made before that goes through a null pointer.
 * Destroying a device does not reset them, so a non-null pointer does not prove that a context is
 * alive: GraphicsDevice::IsContextAlive answers that.
 */
#pragma once
// GL entry points, fetched from the live context with SDL_GL_GetProcAddress when the device
// is created. Going through SDL keeps us independent of how libGL is linked (GLX, EGL for the
// headless driver, glvnd or not) and turns a missing function into a logged error instead of
// a crash at the first call. Include this only from .cpp files that issue GL calls.
#include <GL/glcorearb.h>

namespace Engine::Gfx::gl {

// The list takes a macro X and applies it to each pair. The first name becomes the pointer and,
// with "gl" in front, the string looked up at run time; the second is the same name in capitals,
// needed because the preprocessor cannot change case and the header's types are spelled
// PFNGL...PROC. To use another GL function, add a row here and both expansions follow. Every row
// is mandatory: LoadFunctions fails on a missing one and no device is created, so list only
// functions that a 3.3 core context offers. Each row but the last ends in a backslash.
#define FF_GL_FUNCTIONS(X)                                         \
    X(GetError, GETERROR)                                          \
    X(GetString, GETSTRING)                                        \
    X(GetIntegerv, GETINTEGERV)                                    \
    X(Enable, ENABLE)                                              \
    X(Disable, DISABLE)                                            \
    X(IsEnabled, ISENABLED)                                        \
    X(Viewport, VIEWPORT)                                          \
    X(Scissor, SCISSOR)                                            \
    X(Clear, CLEAR)                                                \
    X(ClearColor, CLEARCOLOR)                                      \
    X(ClearStencil, CLEARSTENCIL)                                  \
    X(ClearDepth, CLEARDEPTH)                                      \
    X(ColorMask, COLORMASK)                                        \
    X(DepthMask, DEPTHMASK)                                        \
    X(BlendFuncSeparate, BLENDFUNCSEPARATE)                        \
    X(BlendEquation, BLENDEQUATION)                                \
    X(StencilFunc, STENCILFUNC)                                    \
    X(StencilOp, STENCILOP)                                        \
    X(StencilMask, STENCILMASK)                                    \
    X(PixelStorei, PIXELSTOREI)                                    \
    X(ReadPixels, READPIXELS)                                      \
    X(Finish, FINISH)                                              \
    X(GenTextures, GENTEXTURES)                                    \
    X(DeleteTextures, DELETETEXTURES)                              \
    X(BindTexture, BINDTEXTURE)                                    \
    X(ActiveTexture, ACTIVETEXTURE)                                \
    X(TexImage2D, TEXIMAGE2D)                                      \
    X(TexSubImage2D, TEXSUBIMAGE2D)                                \
    X(TexParameteri, TEXPARAMETERI)                                \
    X(GenerateMipmap, GENERATEMIPMAP)                              \
    X(GenBuffers, GENBUFFERS)                                      \
    X(DeleteBuffers, DELETEBUFFERS)                                \
    X(BindBuffer, BINDBUFFER)                                      \
    X(BufferData, BUFFERDATA)                                      \
    X(BufferSubData, BUFFERSUBDATA)                                \
    X(GenVertexArrays, GENVERTEXARRAYS)                            \
    X(DeleteVertexArrays, DELETEVERTEXARRAYS)                      \
    X(BindVertexArray, BINDVERTEXARRAY)                            \
    X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)            \
    X(VertexAttribPointer, VERTEXATTRIBPOINTER)                    \
    X(DrawElements, DRAWELEMENTS)                                  \
    X(DrawArrays, DRAWARRAYS)                                      \
    X(CreateShader, CREATESHADER)                                  \
    X(ShaderSource, SHADERSOURCE)                                  \
    X(CompileShader, COMPILESHADER)                                \
    X(GetShaderiv, GETSHADERIV)                                    \
    X(GetShaderInfoLog, GETSHADERINFOLOG)                          \
    X(DeleteShader, DELETESHADER)                                  \
    X(CreateProgram, CREATEPROGRAM)                                \
    X(AttachShader, ATTACHSHADER)                                  \
    X(DetachShader, DETACHSHADER)                                  \
    X(LinkProgram, LINKPROGRAM)                                    \
    X(GetProgramiv, GETPROGRAMIV)                                  \
    X(GetProgramInfoLog, GETPROGRAMINFOLOG)                        \
    X(DeleteProgram, DELETEPROGRAM)                                \
    X(UseProgram, USEPROGRAM)                                      \
    X(GetUniformLocation, GETUNIFORMLOCATION)                      \
    X(Uniform1i, UNIFORM1I)                                        \
    X(Uniform1f, UNIFORM1F)                                        \
    X(Uniform2f, UNIFORM2F)                                        \
    X(Uniform4f, UNIFORM4F)                                        \
    X(UniformMatrix4fv, UNIFORMMATRIX4FV)                          \
    X(GenFramebuffers, GENFRAMEBUFFERS)                            \
    X(DeleteFramebuffers, DELETEFRAMEBUFFERS)                      \
    X(BindFramebuffer, BINDFRAMEBUFFER)                            \
    X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D)                  \
    X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)              \
    X(GenRenderbuffers, GENRENDERBUFFERS)                          \
    X(DeleteRenderbuffers, DELETERENDERBUFFERS)                    \
    X(BindRenderbuffer, BINDRENDERBUFFER)                          \
    X(RenderbufferStorage, RENDERBUFFERSTORAGE)                    \
    X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER)

#define FF_GL_DECLARE(name, upper) inline PFNGL##upper##PROC name = nullptr;
FF_GL_FUNCTIONS(FF_GL_DECLARE)
#undef FF_GL_DECLARE

// Drops errors left by earlier calls so the next check sees only our own.
inline void ClearErrors() {
    // GL can hold several error flags at once and GetError returns and clears one per call, so a
    // single call may not be enough. The limit of 32 ends the loop when GetError keeps reporting
    // an error, as it can without a usable context. GetError is itself one of the loaded pointers,
    // so LoadFunctions must have run first.
    for (int i = 0; i < 32 && GetError() != GL_NO_ERROR; ++i) {
    }
}

// Fills the pointers above from the current context; false (and a logged error naming the
// first missing entry point) when one is absent. Called by GraphicsDevice::Create.
bool LoadFunctions();

}  // namespace Engine::Gfx::gl
