/*
 * Turns parsed shader text into linked GL programs, one per pass, and links them again when the GL
 * context changes. FromText parses and, with a live context, compiles at once; otherwise the first
 * PreparePass of a pass links it. Each pass records the context it was linked in, and that record
 * decides whether its program may be used, must be rebuilt or may be deleted. Link is the common
 * path: it compiles both stages, links them and lists the active uniforms.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <iostream>

#include "engine/render/Gl.h"

namespace engine {
namespace {

constexpr const char* kAttributeNames[] = {"inPosition", "inNormal", "inTexCoord", "inColor"};

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // At least one character is allocated, so a log of length 0 still gives a string that the cut
  // below turns empty.
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
  return log;
}

GLuint CompileStage(GLenum stage, const std::string& text, const std::vector<std::string>& files, int line,
                    std::vector<std::string>& problems) {
  GLuint shader = glCreateShader(stage);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    for (std::string& message : LocateShaderLog(InfoLog(shader, false), files, line)) problems.push_back(message);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

void ReadUniforms(ShaderPass& pass) {
  GLint count = 0;
  glGetProgramiv(pass.program, GL_ACTIVE_UNIFORMS, &count);
  // A pass linked again after a context change still holds the old program's uniforms.
  pass.uniforms.clear();
  for (GLint i = 0; i < count; ++i) {
    char nameBuffer[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(pass.program, static_cast<GLuint>(i), sizeof nameBuffer, &length, &size, &type, nameBuffer);
    std::string uniformName(nameBuffer, static_cast<std::size_t>(length));
    const GLint location = glGetUniformLocation(pass.program, uniformName.c_str());
    // Members of uniform blocks are active but have location -1, so they are left out.
    if (location >= 0) pass.uniforms.push_back({uniformName, type, location});
  }
}

bool Link(ShaderPass& pass, const std::vector<std::string>& files, std::vector<std::string>& problems) {
  // The list may already hold messages from earlier passes, so only its growth shows that a stage
  // of this pass failed. Both stages are compiled first, to gather the messages of both.
  const std::size_t before = problems.size();
  GLuint vertex = CompileStage(GL_VERTEX_SHADER, pass.source.vertex, files, pass.source.line, problems);
  GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, pass.source.fragment, files, pass.source.line, problems);
  if (problems.size() != before) {
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Attribute locations take effect only at the next link, so they are bound before it.
  for (GLuint i = 0; i < 4; ++i) glBindAttribLocation(program, i, kAttributeNames[i]);
  glLinkProgram(program);
  // The program keeps its attached shaders alive; deleting them here frees them together with the
  // program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string label = pass.source.name.empty() ? "" : "pass '" + pass.source.name + "': ";
    // The label goes in after the position: "a.glsl:3: text" becomes "a.glsl:3: pass 'blur': link:
    // text".
    for (std::string& message : LocateShaderLog(InfoLog(program, true), files, pass.source.line))
      problems.push_back(message.insert(message.find(": ") + 2, label + "link: "));
    glDeleteProgram(program);
    return false;
  }
  // The pass changes only on success, so after a failure it still counts as not linked.
  pass.program = program;
  pass.context = gl::LiveContext();
  ReadUniforms(pass);
  return true;
}

}  // namespace

int ShaderPass::Location(const std::string& uniformName) const {
  for (const ShaderUniform& uniform : uniforms) {
    if (uniform.name == uniformName) return uniform.location;
  }
  return -1;
}

std::shared_ptr<Shader> Shader::FromText(const std::string& text, const std::string& fileName,
                                         std::vector<std::string>& problems, const ShaderIncludeReader& include) {
  ShaderSourceParse parse = ParseShaderSource(text, fileName, include);
  if (!parse.problems.empty()) {
    problems.insert(problems.end(), parse.problems.begin(), parse.problems.end());
    return nullptr;
  }
  std::shared_ptr<Shader> shader(new Shader());
  shader->name = fileName;
  shader->files = std::move(parse.files);
  shader->imageOutput = parse.imageOutput;
  shader->frameAlpha = parse.frameAlpha;
  for (ShaderPassSource& source : parse.passes) shader->passes.push_back(ShaderPass{std::move(source), 0, 0, {}});
  // When this fails, dropping the shader deletes the programs of the passes that did link.
  if (gl::LiveContext() != 0 && !shader->Compile(problems)) return nullptr;
  return shader;
}

Shader::~Shader() {
  for (ShaderPass& pass : passes) {
    // Program numbers belong to their context: in a later one, the same number could name another
    // program.
    if (gl::IsLive(pass.context)) glDeleteProgram(pass.program);
  }
}

bool Shader::Compile(std::vector<std::string>& problems) {
  bool ok = true;
  for (ShaderPass& pass : passes) {
    // Link stands before "&& ok" so that it runs even after a failed pass, and the problems of
    // every pass are collected.
    if (!gl::IsLive(pass.context)) ok = Link(pass, files, problems) && ok;
  }
  return ok;
}

ShaderPass* Shader::PreparePass(int index) {
  if (index < 0 || index >= PassCount()) return nullptr;
  ShaderPass& pass = passes[static_cast<std::size_t>(index)];
  if (gl::IsLive(pass.context)) return &pass;
  std::vector<std::string> problems;
  if (Link(pass, files, problems)) return &pass;
  // One flag serves all passes; it silences only the message, and each later call tries to link
  // again.
  if (!reportedFailure) {
    for (const std::string& problem : problems) std::cerr << problem << '\n';
    reportedFailure = true;
  }
  return nullptr;
}

}  // namespace engine
