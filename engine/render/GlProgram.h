#pragma once
// GlProgram: compiles one GLSL program from sources shared by desktop GL 3.3 core and GLSL ES 3.0
// (only the #version line and the precision statement differ) and caches uniform locations.
// Needs a current GL context for its whole life.
#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // `defines` are "#define NAME 1" lines put before the sources. Returns an error text, empty on success.
  std::string Build(std::string_view vertex, std::string_view fragment, std::string_view defines = {});
  void Use() const { glUseProgram(id_); }
  GLint Uniform(const char* name);
  GLuint Id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> uniforms_;
};

// The header line(s) for the current context: "#version 330 core" or "#version 300 es" + precision.
std::string GlslHeader();

}  // namespace engine
