#pragma once
// GLSL sources of the GL renderer, valid as GLSL 330 core and GLSL ES 300 once GlslHeader() is put
// in front. The mesh program is built per shader kind with LIT / BLENDED defines, each twice: with
// PLAIN for the materials that use no texture, mask, dissolve or shine (most of a level's meshes; a
// software rasteriser runs every line of a fragment shader, taken or not), and without it.
namespace engine::glsl {

// Meshes: per-vertex position, normal, uv, colour; per-instance model matrix, normal matrix, colour.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
layout(location = 8) in mat3 aNormalMatrix;
layout(location = 11) in vec4 aInstanceColor;
uniform mat4 uViewProjection;
uniform mat4 uView;
uniform vec4 uMainST;
uniform vec4 uMaskST;
out vec3 vNormal;
out vec2 vUv;
out vec2 vMaskUv;
out vec2 vRawUv;
out vec4 vColor;
out float vDepth;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vDepth = (uView * world).z;
  vNormal = aNormalMatrix * aNormal;
  vRawUv = aUv;
  vUv = aUv * uMainST.xy + uMainST.zw;
  vMaskUv = aUv * uMaskST.xy + uMaskST.zw;
  vColor = aColor * aInstanceColor;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec2 vMaskUv;
in vec2 vRawUv;
in vec4 vColor;
in float vDepth;
uniform sampler2D uMainTex;
uniform sampler2D uMaskTex;
uniform int uHasMask;
uniform vec4 uSecondaryColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFogOn;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
uniform float uDesaturation;
uniform float uDissolve;
uniform float uShine;
out vec4 fragColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec4 color = vColor;
#ifndef PLAIN
  if (uDissolve < 1.0 && Hash(floor(vRawUv * 48.0)) >= uDissolve) discard;
  vec4 tex = texture(uMainTex, vUv);
  if (uHasMask == 1) color.rgb = mix(color.rgb, uSecondaryColor.rgb, texture(uMaskTex, vMaskUv).r);
  color *= tex;
  if (uShine >= 0.0) {
    float band = abs((vRawUv.x + vRawUv.y) * 0.5 - uShine);
    color.rgb += vec3(0.6 * (1.0 - smoothstep(0.02, 0.08, band)));
  }
#endif
#ifdef LIT
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightDirection), 0.0);
  color.rgb *= uAmbient + uLightColor * diffuse;
#endif
  float fog = 0.0;
  if (uFogOn == 1) fog = clamp((vDepth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
#ifdef LIT
  float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
  color.rgb = mix(color.rgb, vec3(grey), clamp(uDesaturation, 0.0, 1.0) * fog);
#endif
  color.rgb = mix(color.rgb, uFogColor, fog);
#ifndef BLENDED
  color.a = 1.0;
#endif
  fragColor = color;
}
)";

// Sprites: texts, particles, debug lines, UI lists. Positions already in the space uMatrix expects.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in float aRound;
uniform mat4 uMatrix;
uniform mat4 uView;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out float vDepth;
out float vRound;
void main() {
  vRound = aRound;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
  vDepth = (uView * vec4(aPosition, 1.0)).z;
  vUv = aUv;
  vColor = aColor;
  vColor2 = aColor2;
}
)";

// A round quad needs uv running 0 to 1: r is 0 at its centre, alpha holds up to 0.55 and reaches
// zero at 1, before the corners. Otherwise uUvRect holds the minimum and maximum uv, so a rect of
// 0.5, 0, 1, 0.5 maps uv 0.75, 0.25 to local 0.5, 0.5. Being a uniform, it is shared by all quads
// of one draw. Shine and fog change only rgb, which keeps the shape's edge.
inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in float vDepth;
in float vRound;
uniform sampler2D uTexture;
uniform sampler2D uMaskTex;
uniform int uHasMask;
uniform vec4 uMaskST;
uniform vec4 uUvRect;
uniform float uShine;
uniform int uFogOn;
uniform vec2 uFogRange;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec4 color = vColor;
  if (vRound > 0.5) {
    float r = length(vUv * 2.0 - 1.0);
    color.a *= 1.0 - smoothstep(0.55, 1.0, r);
  } else {
    // 0..1 across the graphic, whatever part of the texture it shows.
    vec2 local = (vUv - uUvRect.xy) / max(uUvRect.zw - uUvRect.xy, vec2(1e-6));
    if (uHasMask == 1) color.rgb = mix(color.rgb, vColor2.rgb, texture(uMaskTex, local * uMaskST.xy + uMaskST.zw).r);
    color *= texture(uTexture, vUv);
    if (uShine >= 0.0) {
      float band = abs((local.x + 1.0 - local.y) * 0.5 - uShine);
      color.rgb += vec3(0.6 * (1.0 - smoothstep(0.02, 0.08, band)));
    }
  }
  if (uFogOn == 1) {
    float fog = clamp((vDepth - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
    color.rgb = mix(color.rgb, uFogColor, fog);
  }
  if (color.a <= 0.002) discard;
  fragColor = color;
}
)";

// Sky: one triangle over the screen, no vertex data.
inline constexpr const char* kSkyVertex = R"(
out float vHeight;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vHeight = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), so the draw must have three
// vertices. vHeight runs from 0 at the bottom of the screen to 1 at the top, reaching 2 only
// outside it. The alpha of both colours is ignored.
inline constexpr const char* kSkyFragment = R"(
in float vHeight;
uniform vec4 uTop;
uniform vec4 uBottom;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uBottom.rgb, uTop.rgb, clamp(vHeight, 0.0, 1.0)), 1.0); }
)";

}  // namespace engine::glsl
