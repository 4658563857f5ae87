#pragma once
// GlProgram: compiles one GLSL program from sources shared by desktop GL 3.3 core and GLSL ES 3.0
// (only the #version line and the precision statement differ) and looks up the locations of every
// uniform the renderer sets once, when it links: setting one is then an array read.
// Needs a current GL context for its whole life.
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {

// The uniforms the renderer's programs read (a program without one gets location -1, which GL ignores).
enum class UniformId {
  MainTex, MaskTex, Texture, Top, Bottom, FogOn, FogRange, FogColor, MainST, MaskST, HasMask,
  SecondaryColor, Dissolve, Shine, UvRect, Matrix, View, ViewProjection, LightDirection,
  LightColor, Ambient, Desaturation,
  Count
};

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // `defines` are "#define NAME 1" lines put before the sources. Returns an error text, empty on success.
  std::string Build(std::string_view vertex, std::string_view fragment, std::string_view defines = {});
  void Use() const { glUseProgram(id_); }
  GLint Uniform(UniformId id) const { return locations_[static_cast<int>(id)]; }
  GLuint Id() const { return id_; }

 private:
  GLuint id_ = 0;
  GLint locations_[static_cast<int>(UniformId::Count)] = {};
};

// The header line(s) for the current context: "#version 330 core" or "#version 300 es" + precision.
std::string GlslHeader();

}  // namespace engine
