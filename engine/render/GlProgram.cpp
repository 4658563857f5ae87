/*
 * Turns a vertex and a fragment source into one linked GL program and fills a table with the
 * locations of its uniforms. Build puts the header and the defines before both sources, compiles
 * each, links them and then asks once for every name in kUniformNames. A failure at any of these
 * steps ends Build early with the driver's log as the error text, before the locations are looked
 * up.
 */
#include "engine/render/GlProgram.h"

#include <iterator>
#include <vector>

namespace engine {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing zero and is 0 without a log; a buffer of at least one
  // zero byte keeps the returned C string valid.
  std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, text.data())
          : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = (kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// In the order of UniformId.
constexpr const char* kUniformNames[] = {
    "uMainTex", "uMaskTex", "uTexture", "uTop", "uBottom", "uFogOn", "uFogRange", "uFogColor",
    "uMainST", "uMaskST", "uHasMask", "uSecondaryColor", "uDissolve", "uShine", "uUvRect", "uMatrix",
    "uView", "uViewProjection", "uLightDirection", "uLightColor", "uAmbient", "uDesaturation",
};
// This checks the count only: two swapped names would still build and then set each other's
// uniform.
static_assert(std::size(kUniformNames) == static_cast<std::size_t>(UniformId::Count));

}  // namespace

std::string GlslHeader() {
  return epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

std::string GlProgram::Build(std::string_view vertex, std::string_view fragment, std::string_view defines) {
  // GLSL wants #version before any other statement, so the header leads and the defines follow it.
  const std::string prefix = GlslHeader() + std::string(defines) + "\n";
  std::string error;
  const GLuint vs = Compile(GL_VERTEX_SHADER, prefix + std::string(vertex), error);
  if (!vs) return error;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + std::string(fragment), error);
  if (!fs) {
    glDeleteShader(vs);
    return error;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // An attached shader is only marked for deletion here; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) return "link: " + InfoLog(id_, true);
  for (std::size_t i = 0; i < std::size(kUniformNames); ++i) locations_[i] = glGetUniformLocation(id_, kUniformNames[i]);
  return {};
}

}  // namespace engine
