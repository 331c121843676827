// The GL entry points the drawing device uses, fetched through
// SDL_GL_GetProcAddress into a table of our own, so nothing links against libGL.
#pragma once

// Must stand before the SDL_opengl.h include: it makes the GL headers declare prototypes for the
// later entry points such as glGenBuffers, and the table below takes its member types from those
// declarations. The headers have include guards, so a source that pulled them in earlier without
// this macro would not get the prototypes here.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

namespace platform::gfx::internal {

// The prototypes above serve only as types (decltype is never evaluated).
#define LUME_GL_FUNCTIONS(X)                          \
  X(GetError, glGetError)                             \
  X(GetString, glGetString)                           \
  X(GetIntegerv, glGetIntegerv)                       \
  X(Enable, glEnable)                                 \
  X(Disable, glDisable)                               \
  X(BlendFunc, glBlendFunc)                           \
  X(CullFace, glCullFace)                             \
  X(FrontFace, glFrontFace)                           \
  X(Viewport, glViewport)                             \
  X(ColorMask, glColorMask)                           \
  X(ClearColor, glClearColor)                         \
  X(Clear, glClear)                                   \
  X(Finish, glFinish)                                 \
  X(PixelStorei, glPixelStorei)                       \
  X(ReadPixels, glReadPixels)                         \
  X(GenTextures, glGenTextures)                       \
  X(DeleteTextures, glDeleteTextures)                 \
  X(BindTexture, glBindTexture)                       \
  X(ActiveTexture, glActiveTexture)                   \
  X(TexImage2D, glTexImage2D)                         \
  X(TexSubImage2D, glTexSubImage2D)                   \
  X(TexParameteri, glTexParameteri)                   \
  X(GetTexImage, glGetTexImage)                       \
  X(GenSamplers, glGenSamplers)                       \
  X(DeleteSamplers, glDeleteSamplers)                 \
  X(BindSampler, glBindSampler)                       \
  X(SamplerParameteri, glSamplerParameteri)           \
  X(SamplerParameterfv, glSamplerParameterfv)         \
  X(GenFramebuffers, glGenFramebuffers)               \
  X(DeleteFramebuffers, glDeleteFramebuffers)         \
  X(BindFramebuffer, glBindFramebuffer)               \
  X(FramebufferTexture2D, glFramebufferTexture2D)     \
  X(CheckFramebufferStatus, glCheckFramebufferStatus) \
  X(BlitFramebuffer, glBlitFramebuffer)               \
  X(DrawBuffer, glDrawBuffer)                         \
  X(ReadBuffer, glReadBuffer)                         \
  X(GenVertexArrays, glGenVertexArrays)               \
  X(DeleteVertexArrays, glDeleteVertexArrays)         \
  X(BindVertexArray, glBindVertexArray)               \
  X(GenBuffers, glGenBuffers)                         \
  X(DeleteBuffers, glDeleteBuffers)                   \
  X(BindBuffer, glBindBuffer)                         \
  X(BufferData, glBufferData)                         \
  X(BufferSubData, glBufferSubData)                   \
  X(VertexAttribPointer, glVertexAttribPointer)       \
  X(EnableVertexAttribArray, glEnableVertexAttribArray) \
  X(DrawElementsBaseVertex, glDrawElementsBaseVertex) \
  X(CreateShader, glCreateShader)                     \
  X(ShaderSource, glShaderSource)                     \
  X(CompileShader, glCompileShader)                   \
  X(GetShaderiv, glGetShaderiv)                       \
  X(GetShaderInfoLog, glGetShaderInfoLog)             \
  X(DeleteShader, glDeleteShader)                     \
  X(CreateProgram, glCreateProgram)                   \
  X(AttachShader, glAttachShader)                     \
  X(BindAttribLocation, glBindAttribLocation)         \
  X(BindFragDataLocation, glBindFragDataLocation)     \
  X(LinkProgram, glLinkProgram)                       \
  X(GetProgramiv, glGetProgramiv)                     \
  X(GetProgramInfoLog, glGetProgramInfoLog)           \
  X(DeleteProgram, glDeleteProgram)                   \
  X(UseProgram, glUseProgram)                         \
  X(GetUniformLocation, glGetUniformLocation)         \
  X(Uniform1f, glUniform1f)                           \
  X(Uniform2f, glUniform2f)

// Holds one function pointer for each row of LUME_GL_FUNCTIONS, null until LoadGlApi fills it.
// Loading goes in list order and stops at the first entry it cannot get, so after a failure the
// rows before that one are set and the rest are untouched; use the table only after a true result.
// Copying it copies just the pointers, which is how LoadGlApi keeps the real entries aside while a
// hook is set.
struct GlApi {
// The row X(Enable, glEnable) becomes a member Enable with the type of &::glEnable, starting as
// null. Taking the type from the declaration gives each pointer the exact signature and calling
// convention, so a call with wrong arguments fails to compile.
#define LUME_GL_MEMBER(name, symbol) decltype(&::symbol) name = nullptr;
  // LoadGlApi expands the same list to load and report the entries, so a new row there adds the
  // member, its loading and its reporting at once. A member written by hand here would stay null.
  LUME_GL_FUNCTIONS(LUME_GL_MEMBER)
#undef LUME_GL_MEMBER
};

// Fills `gl` from the current context; false (naming the first missing entry in
// `missing`) when one cannot be had. While a GL call hook is set (SetGlCallHook),
// the table's entries report each call to it before making it.
bool LoadGlApi(GlApi& gl, const char** missing);

}  // namespace platform::gfx::internal
