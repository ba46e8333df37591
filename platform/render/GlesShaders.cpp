/*
 * Holds the GLSL sources of the programs as string constants and turns them into linked programs
 * with their uniform locations. Make drives the work: Link compiles one vertex and one fragment
 * shader through Compile, and the uniforms are then looked up by name, so a uniform renamed in the
 * GLSL must be renamed in its lookup too. World and terrain differ in their vertex shader but
 * share one fragment shader, assembled from three strings. A failure travels up as 0, false or
 * null with its text in the error string. Creation and destruction both need the GL context to be
 * current.
 */
#include "platform/render/GlesShaders.hpp"

#include <vector>

namespace hunt {
namespace {

// Lit turns the normal toward the eye first, so both sides of a surface are lit and triangle
// winding does not matter here. uSun has to be a unit vector pointing toward the sun, since its
// dot product with the normal is used directly as the brightness. unlit blends from the shaded
// colour (0) to the plain base colour (1), but fog applies either way: at density 0.01 and
// distance 100, f is exp(-1), about 0.37, so 63% of the result is fog colour.
constexpr const char* kLighting = R"(
uniform vec3 uEye;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
vec3 Lit(vec3 base, vec3 normal, vec3 world, float unlit) {
  vec3 n = normalize(normal);
  vec3 toEye = uEye - world;
  if (dot(n, toEye) < 0.0) n = -n;
  float sun = max(dot(n, uSun), 0.0);
  // Full sun on flat ground about doubles the ambient: bright grounds (snow,
  // sand) stay short of white.
  vec3 c = mix(base * (uAmbient + vec3(0.95, 0.92, 0.85) * 0.62 * sun), base, unlit);
  float f = exp(-uFogDensity * length(toEye));
  return mix(uFogColor, c, f);
}
)";

// Locations 2 to 5 carry the four columns of the instance's model matrix, in the column-major
// order of Matrix4, and location 6 its colour. The alpha of that colour is not opacity: the
// fragment shader reads it as the unlit share. The normal leaves here without unit length, and Lit
// normalizes it.
constexpr const char* kWorldVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aM0;
layout(location = 3) in vec4 aM1;
layout(location = 4) in vec4 aM2;
layout(location = 5) in vec4 aM3;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 m = mat4(aM0, aM1, aM2, aM3);
  vec4 w = m * vec4(aPos, 1.0);
  // Cofactors: the normal matrix, right for non-uniform scale too.
  mat3 c = mat3(cross(m[1].xyz, m[2].xyz), cross(m[2].xyz, m[0].xyz), cross(m[0].xyz, m[1].xyz));
  vWorld = w.xyz;
  vNormal = c * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * w;
}
)";

// Terrain vertices are already in world space, so there is no model matrix. The outputs must keep
// the names and types of the world shader's, because both link with the same fragment shader;
// alpha 0 makes the terrain fully lit.
constexpr const char* kTerrainVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vWorld = aPos;
  vNormal = aNormal;
  vColor = vec4(aColor, 0.0);
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// This must be the first string of the fragment shader: #version has to open the source, and the
// float precision has to be set before kLighting declares its float uniforms.
constexpr const char* kLitFragmentHead = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
out vec4 outColor;
)";

// The colour's alpha goes in as the unlit share, and the output alpha is fixed at 1, so these
// surfaces are written opaque.
constexpr const char* kLitFragmentMain = R"(
void main() { outColor = vec4(Lit(vColor.rgb, vNormal, vWorld, vColor.a), 1.0); }
)";

// The view ray through each corner, on the far plane of a view that only
// turns (the eye at the origin): linear across the screen, so the fragments
// get it interpolated instead of each unprojecting its own.
constexpr const char* kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProj;
out vec4 vFar;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInverseViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The power 0.55 lifts the gradient quickly off the horizon: at up = 0.1 the colour is already
// about 28% zenith. The cloud coordinates divide by d.y + 0.12, which stretches clouds toward the
// horizon and reaches zero at d.y = -0.12; the second smoothstep has faded the clouds out by d.y =
// 0.02, well above that. The exponent 300 keeps the sun's glow tight: 5 degrees away about a third
// of it is left.
constexpr const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec4 vFar;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uRotation;
uniform vec3 uSun;
uniform sampler2D uClouds;
out vec4 outColor;
void main() {
  vec3 d = normalize(vFar.xyz / vFar.w);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uZenith, pow(up, 0.55));
  // Clouds on a dome that turns with the sky, from a tiling noise texture
  // made once (sixteen of its cells to a unit of the dome).
  float r = radians(uRotation);
  vec2 q = d.xz / (d.y + 0.12);
  q = mat2(cos(r), -sin(r), sin(r), cos(r)) * q * 1.6;
  float n = texture(uClouds, q / 16.0).r;
  float cloud = smoothstep(0.52, 0.78, n) * smoothstep(0.02, 0.25, d.y);
  c = mix(c, vec3(0.97, 0.97, 0.98), cloud * 0.75);
  c += vec3(1.0, 0.9, 0.7) * pow(max(dot(d, uSun), 0.0), 300.0) * 0.8;
  outColor = vec4(c, 1.0);
}
)";

// Positions come in pixels from the top-left, and y is flipped for clip space: on a 1280 x 720
// screen (0, 0) becomes (-1, 1) and (1280, 720) becomes (1, -1). The mode travels as a float
// attribute; adding 0.5 before the cast rounds it to the nearest integer, and flat keeps it from
// being interpolated.
constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = int(aMode + 0.5);
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Modes: 0 fill, 1 glyph, 2 scope, 3 crosshair, 4 disc, 5 ring, 6 mark.
constexpr const char* kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in int vMode;
uniform sampler2D uAtlas;
out vec4 outColor;
// Soft edges one pixel wide; the derivatives are taken once, before any
// fragment leaves, so that they stay defined.
float Band(float d, float w, float f) { return 1.0 - smoothstep(w - f, w + f, d); }
void main() {
  vec4 c = vColor;
  vec2 a = abs(vUv);
  float r = length(vUv);
  float fr = fwidth(r);
  vec2 fa = fwidth(vUv);
  if (vMode == 1) {
    c.a *= texture(uAtlas, vUv).r;
  } else if (vMode == 2) {
    // The scope: black beyond the glass, a dark rim, the reticle's fine
    // lines with thick posts toward the rim. Most of the glass is clear:
    // it leaves at once, so the full-screen overlay costs little.
    if (r < 0.9 - fr && a.x > 0.016 + fa.x && a.y > 0.016 + fa.y) discard;
    if (r > 0.965 + fr) {  // beyond the rim: plain black
      outColor = vec4(vec3(0.02), vColor.a);
      return;
    }
    float glass = Band(r, 0.94, fr);
    float rim = Band(abs(r - 0.94), 0.025, fr);
    float fine = max(Band(a.x, 0.0035, fa.x), Band(a.y, 0.0035, fa.y));
    float posts = max(Band(a.x, 0.016, fa.x) * step(0.42, a.y), Band(a.y, 0.016, fa.y) * step(0.42, a.x));
    float ink = max(max(fine, posts) * glass, rim);
    c = vec4(vec3(0.02), max(1.0 - glass, ink * 0.95) * vColor.a);
  } else if (vMode == 3) {
    float line = max(Band(a.x, 0.08, fa.x) * step(0.3, a.y), Band(a.y, 0.08, fa.y) * step(0.3, a.x));
    c.a *= line * step(r, 1.0);
  } else if (vMode == 4) {
    c.a *= Band(r, 0.96, fr);
  } else if (vMode == 5) {
    c.a *= Band(abs(r - 0.8), 0.14, fr);
  } else if (vMode == 6) {
    c.a *= max(Band(abs(r - 0.75), 0.1, fr), Band(r, 0.16, fr));
  }
  if (c.a <= 0.0) discard;
  outColor = c;
}
)";

// GL joins the parts in order into one source; the null length array means each part is read up to
// its terminating zero. Returns 0 with the log in error on failure, and leaves error alone on
// success.
GLuint Compile(GLenum type, const std::vector<const char*>& parts, std::string& error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, static_cast<GLsizei>(parts.size()), parts.data(), nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("a shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The caller owns the returned program. Every failing path deletes what was created before it, so
// a 0 leaves no GL objects behind.
GLuint Link(const std::vector<const char*>& vertex, const std::vector<const char*>& fragment,
            std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go away with the program, so this is
  // right whether or not the link succeeded.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("a program does not link: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Any vertex shader passed in must write vWorld, vNormal and vColor, which the shared fragment
// head reads.
bool MakeLit(GlesShaders::Lit& lit, const char* vertex, std::string& error) {
  lit.program = Link({vertex}, {kLitFragmentHead, kLighting, kLitFragmentMain}, error);
  if (!lit.program) return false;
  // A name that is not an active uniform gives location -1, which the glUniform calls silently
  // ignore, so a misspelt name shows up only as a wrong picture.
  lit.viewProj = glGetUniformLocation(lit.program, "uViewProj");
  lit.eye = glGetUniformLocation(lit.program, "uEye");
  lit.sun = glGetUniformLocation(lit.program, "uSun");
  lit.ambient = glGetUniformLocation(lit.program, "uAmbient");
  lit.fogColor = glGetUniformLocation(lit.program, "uFogColor");
  lit.fogDensity = glGetUniformLocation(lit.program, "uFogDensity");
  return true;
}

}  // namespace

// Stops at the first failure, so error describes that one. Returning null destroys the half-built
// object, whose destructor deletes the programs already linked.
std::unique_ptr<GlesShaders> GlesShaders::Make(std::string& error) {
  auto s = std::make_unique<GlesShaders>();
  if (!MakeLit(s->world, kWorldVertex, error) || !MakeLit(s->terrain, kTerrainVertex, error)) return nullptr;
  s->sky.program = Link({kSkyVertex}, {kSkyFragment}, error);
  if (!s->sky.program) return nullptr;
  s->sky.inverseViewProj = glGetUniformLocation(s->sky.program, "uInverseViewProj");
  s->sky.zenith = glGetUniformLocation(s->sky.program, "uZenith");
  s->sky.horizon = glGetUniformLocation(s->sky.program, "uHorizon");
  s->sky.rotation = glGetUniformLocation(s->sky.program, "uRotation");
  s->sky.sun = glGetUniformLocation(s->sky.program, "uSun");
  s->sky.clouds = glGetUniformLocation(s->sky.program, "uClouds");
  s->ui.program = Link({kUiVertex}, {kUiFragment}, error);
  if (!s->ui.program) return nullptr;
  s->ui.screen = glGetUniformLocation(s->ui.program, "uScreen");
  s->ui.atlas = glGetUniformLocation(s->ui.program, "uAtlas");
  return s;
}

// Programs never built are still 0 and are skipped, which lets this run on a partly made object.
GlesShaders::~GlesShaders() {
  for (const GLuint p : {world.program, terrain.program, sky.program, ui.program})
    if (p) glDeleteProgram(p);
}

}  // namespace hunt
