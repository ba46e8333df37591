#pragma once
// GlesShaders: the GLSL ES 3.00 programs of the GL ES backend, compiled and
// linked in the current context, with their uniforms looked up once.
//
//   GlesShaders::Make(error)   null with the compiler's log when one fails
//   world      unit primitives, one instance per item (matrix and colour per instance)
//   terrain    the terrain's chunks (colour per vertex)
//   sky        a full-screen triangle: gradient to the fog colour, turning clouds
//   ui         screen-space quads: fills, glyphs and the pictures drawn in code
//
// World and terrain light alike: a sun, the ambient light, exponential fog.

#include <memory>
#include <string>

#include <GLES3/gl3.h>

namespace hunt {

struct GlesShaders {
  struct Lit {
    GLuint program = 0;
    GLint viewProj = -1, eye = -1, sun = -1, ambient = -1, fogColor = -1, fogDensity = -1;
  };
  Lit world, terrain;
  struct Sky {
    GLuint program = 0;
    GLint inverseViewProj = -1, zenith = -1, horizon = -1, rotation = -1, sun = -1, clouds = -1;
  } sky;
  struct Ui {
    GLuint program = 0;
    GLint screen = -1, atlas = -1;
  } ui;

  static std::unique_ptr<GlesShaders> Make(std::string& error);
  ~GlesShaders();
  GlesShaders() = default;
  GlesShaders(const GlesShaders&) = delete;
  GlesShaders& operator=(const GlesShaders&) = delete;
};

}  // namespace hunt
