// The GL ES 3.0 functions the engine calls, each forwarding to libGLESv2 on first use
// (OnDemandLibrary.h).
#include <GLES3/gl3.h>

#include "engine/platform/OnDemandLibrary.h"

// Defines C functions under GL's own names, so engine code calls them as it would call the driver.
// Each body keeps one static pointer: its first call has Gles() open the library if nothing has
// yet, looks up its own name there and stores the address, and later calls go straight through the
// pointer. A failed open or lookup ends the process instead of returning. The compiler checks the
// parameter lists against gl3.h but not the order of the forwarded arguments, so two swapped
// arguments of one type would still compile. A GL function newly used by the engine needs an entry
// here for the desktop link.
ENGINE_ON_DEMAND(Gles, void, glActiveTexture, (GLenum texture), (texture))
ENGINE_ON_DEMAND(Gles, void, glAttachShader, (GLuint program, GLuint shader), (program, shader))
ENGINE_ON_DEMAND(Gles, void, glBindAttribLocation, (GLuint program, GLuint index, const GLchar* name),
                 (program, index, name))
ENGINE_ON_DEMAND(Gles, void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
ENGINE_ON_DEMAND(Gles, void, glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
ENGINE_ON_DEMAND(Gles, void, glBindRenderbuffer, (GLenum target, GLuint renderbuffer), (target, renderbuffer))
ENGINE_ON_DEMAND(Gles, void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
ENGINE_ON_DEMAND(Gles, void, glBindVertexArray, (GLuint array), (array))
ENGINE_ON_DEMAND(Gles, void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
ENGINE_ON_DEMAND(Gles, void, glBlendFuncSeparate,
                 (GLenum sfactorRGB, GLenum dfactorRGB, GLenum sfactorAlpha, GLenum dfactorAlpha),
                 (sfactorRGB, dfactorRGB, sfactorAlpha, dfactorAlpha))
ENGINE_ON_DEMAND(Gles, void, glBlitFramebuffer,
                 (GLint srcX0, GLint srcY0, GLint srcX1, GLint srcY1, GLint dstX0, GLint dstY0, GLint dstX1,
                  GLint dstY1, GLbitfield mask, GLenum filter),
                 (srcX0, srcY0, srcX1, srcY1, dstX0, dstY0, dstX1, dstY1, mask, filter))
ENGINE_ON_DEMAND(Gles, void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
                 (target, size, data, usage))
ENGINE_ON_DEMAND(Gles, GLenum, glCheckFramebufferStatus, (GLenum target), (target))
ENGINE_ON_DEMAND(Gles, void, glClear, (GLbitfield mask), (mask))
ENGINE_ON_DEMAND(Gles, void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),
                 (red, green, blue, alpha))
ENGINE_ON_DEMAND(Gles, void, glColorMask, (GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha),
                 (red, green, blue, alpha))
ENGINE_ON_DEMAND(Gles, void, glCompileShader, (GLuint shader), (shader))
ENGINE_ON_DEMAND(Gles, GLuint, glCreateProgram, (), ())
ENGINE_ON_DEMAND(Gles, GLuint, glCreateShader, (GLenum type), (type))
ENGINE_ON_DEMAND(Gles, void, glDeleteBuffers, (GLsizei n, const GLuint* buffers), (n, buffers))
ENGINE_ON_DEMAND(Gles, void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers), (n, framebuffers))
ENGINE_ON_DEMAND(Gles, void, glDeleteProgram, (GLuint program), (program))
ENGINE_ON_DEMAND(Gles, void, glDeleteRenderbuffers, (GLsizei n, const GLuint* renderbuffers), (n, renderbuffers))
ENGINE_ON_DEMAND(Gles, void, glDeleteShader, (GLuint shader), (shader))
ENGINE_ON_DEMAND(Gles, void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
ENGINE_ON_DEMAND(Gles, void, glDeleteVertexArrays, (GLsizei n, const GLuint* arrays), (n, arrays))
ENGINE_ON_DEMAND(Gles, void, glDepthFunc, (GLenum func), (func))
ENGINE_ON_DEMAND(Gles, void, glDepthMask, (GLboolean flag), (flag))
ENGINE_ON_DEMAND(Gles, void, glDisable, (GLenum cap), (cap))
ENGINE_ON_DEMAND(Gles, void, glDisableVertexAttribArray, (GLuint index), (index))
ENGINE_ON_DEMAND(Gles, void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
ENGINE_ON_DEMAND(Gles, void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),
                 (mode, count, type, indices))
ENGINE_ON_DEMAND(Gles, void, glEnable, (GLenum cap), (cap))
ENGINE_ON_DEMAND(Gles, void, glEnableVertexAttribArray, (GLuint index), (index))
ENGINE_ON_DEMAND(Gles, void, glFinish, (), ())
ENGINE_ON_DEMAND(Gles, void, glFramebufferRenderbuffer,
                 (GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer),
                 (target, attachment, renderbuffertarget, renderbuffer))
ENGINE_ON_DEMAND(Gles, void, glFramebufferTexture2D,
                 (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level),
                 (target, attachment, textarget, texture, level))
ENGINE_ON_DEMAND(Gles, void, glGenBuffers, (GLsizei n, GLuint* buffers), (n, buffers))
ENGINE_ON_DEMAND(Gles, void, glGenFramebuffers, (GLsizei n, GLuint* framebuffers), (n, framebuffers))
ENGINE_ON_DEMAND(Gles, void, glGenRenderbuffers, (GLsizei n, GLuint* renderbuffers), (n, renderbuffers))
ENGINE_ON_DEMAND(Gles, void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
ENGINE_ON_DEMAND(Gles, void, glGenVertexArrays, (GLsizei n, GLuint* arrays), (n, arrays))
ENGINE_ON_DEMAND(Gles, void, glGetActiveUniform,
                 (GLuint program, GLuint index, GLsizei bufSize, GLsizei* length, GLint* size, GLenum* type,
                  GLchar* name),
                 (program, index, bufSize, length, size, type, name))
ENGINE_ON_DEMAND(Gles, void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
                 (program, bufSize, length, infoLog))
ENGINE_ON_DEMAND(Gles, void, glGetProgramiv, (GLuint program, GLenum pname, GLint* params), (program, pname, params))
ENGINE_ON_DEMAND(Gles, void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei* length, GLchar* infoLog),
                 (shader, bufSize, length, infoLog))
ENGINE_ON_DEMAND(Gles, void, glGetShaderiv, (GLuint shader, GLenum pname, GLint* params), (shader, pname, params))
ENGINE_ON_DEMAND(Gles, GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))
ENGINE_ON_DEMAND(Gles, void, glLinkProgram, (GLuint program), (program))
ENGINE_ON_DEMAND(Gles, void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
ENGINE_ON_DEMAND(Gles, void, glReadPixels,
                 (GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels),
                 (x, y, width, height, format, type, pixels))
ENGINE_ON_DEMAND(Gles, void, glRenderbufferStorage,
                 (GLenum target, GLenum internalformat, GLsizei width, GLsizei height),
                 (target, internalformat, width, height))
ENGINE_ON_DEMAND(Gles, void, glScissor, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
ENGINE_ON_DEMAND(Gles, void, glShaderSource,
                 (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length),
                 (shader, count, string, length))
ENGINE_ON_DEMAND(Gles, void, glTexImage2D,
                 (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels),
                 (target, level, internalformat, width, height, border, format, type, pixels))
ENGINE_ON_DEMAND(Gles, void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
ENGINE_ON_DEMAND(Gles, void, glTexSubImage2D,
                 (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height,
                  GLenum format, GLenum type, const void* pixels),
                 (target, level, xoffset, yoffset, width, height, format, type, pixels))
ENGINE_ON_DEMAND(Gles, void, glUniform1f, (GLint location, GLfloat v0), (location, v0))
ENGINE_ON_DEMAND(Gles, void, glUniform1i, (GLint location, GLint v0), (location, v0))
ENGINE_ON_DEMAND(Gles, void, glUniform3f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2), (location, v0, v1, v2))
ENGINE_ON_DEMAND(Gles, void, glUniform4f, (GLint location, GLfloat v0, GLfloat v1, GLfloat v2, GLfloat v3),
                 (location, v0, v1, v2, v3))
ENGINE_ON_DEMAND(Gles, void, glUniformMatrix3fv,
                 (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                 (location, count, transpose, value))
ENGINE_ON_DEMAND(Gles, void, glUniformMatrix4fv,
                 (GLint location, GLsizei count, GLboolean transpose, const GLfloat* value),
                 (location, count, transpose, value))
ENGINE_ON_DEMAND(Gles, void, glUseProgram, (GLuint program), (program))
ENGINE_ON_DEMAND(Gles, void, glVertexAttrib3f, (GLuint index, GLfloat x, GLfloat y, GLfloat z), (index, x, y, z))
ENGINE_ON_DEMAND(Gles, void, glVertexAttrib4f, (GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w),
                 (index, x, y, z, w))
ENGINE_ON_DEMAND(Gles, void, glVertexAttribPointer,
                 (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer),
                 (index, size, type, normalized, stride, pointer))
ENGINE_ON_DEMAND(Gles, void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
