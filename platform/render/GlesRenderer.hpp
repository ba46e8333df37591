#pragma once
// GlesRenderer: the GL ES 3.0 backend. It draws into the framebuffer bound
// when Draw is called, in the GL ES 3.0 context current on the calling
// thread (a window's, or HeadlessContext's), with GLSL ES 3.00 shaders only,
// so the same code serves a phone and a browser.
//
//   GlesRenderer::Make(options, error)   in the current context; null with the reason
//   name()                               "GL ES: <renderer> | <version>" of the driver
//   Draw(engine, frame)                  one frame (Renderer)
//
// What it costs per frame: one instanced draw per primitive kind in view,
// the terrain's chunks in view at their level of detail (finer through a
// scope: the distance counts divided by the zoom), the sky, and the
// interface in as few batches as its textures allow.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/AnimalModels.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/FontAtlas.hpp"
#include "platform/render/GlesShaders.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SceneCollector.hpp"
#include "platform/render/TerrainMesh.hpp"

namespace hunt {

struct RenderOptions {
  std::string fontPath;  // empty: the packaged DejaVu Sans
  AnimalModels models = AnimalModels::BuiltIn();
};

class GlesRenderer final : public Renderer {
 public:
  static std::unique_ptr<GlesRenderer> Make(RenderOptions options, std::string& error);
  ~GlesRenderer() override;
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  std::string name() const override { return name_; }
  using Renderer::Draw;
  void Draw(Engine& engine, const Frame& frame) override;

  static std::string DefaultFontPath();

 private:
  GlesRenderer(RenderOptions options, std::shared_ptr<FontAtlas> font, std::unique_ptr<GlesShaders> shaders);

  struct MeshBuffer {
    GLuint vao = 0, vbo = 0;
    GLsizei vertices = 0;
  };
  struct TerrainBuffer {
    const TerrainData* data = nullptr;
    uint32_t version = 0;
    Color base;
    std::unique_ptr<TerrainMesh> mesh;
    GLuint vao = 0, vbo = 0, ibo = 0;
  };
  struct UiVertex {
    float x, y, u, v;
    float r, g, b, a;
    float mode;
  };
  struct UiBatch {
    GLuint texture = 0;  // a glyph atlas; 0: none
    size_t first = 0, count = 0;
    const UiItem* model = nullptr;  // a model picture instead of quads
  };

  void DrawView(const ViewItem& view, bool first);
  void DrawWorld(const Matrix4& viewProj, const ViewItem& view);
  void DrawTerrain(const TerrainItem& terrain, const Matrix4& viewProj, const ViewItem& view);
  void DrawSky(const Matrix4& viewProj);
  void SetLighting(const GlesShaders::Lit& lit, const Matrix4& viewProj, Vector3 eye, bool fog);
  void DrawInstances(const std::vector<const WorldItem*>& items, const Matrix4& viewProj, Vector3 eye,
                     bool fog);
  void DrawUi();
  void AddUiItem(const UiItem& item);
  void AddQuad(const Vector2 (&corners)[4], Vector2 uv0, Vector2 uv1, Color color, float mode);
  void DrawModelPicture(const UiItem& item);
  MeshBuffer& Mesh(MeshKind kind, int variant);
  TerrainBuffer& Terrain(const TerrainItem& item);
  GLuint AtlasTexture(const FontAtlas::Atlas& atlas);

  RenderOptions options_;
  std::shared_ptr<FontAtlas> font_;
  std::unique_ptr<GlesShaders> shaders_;
  std::string name_;
  SceneCollector collector_;
  DrawList list_;
  std::map<int, MeshBuffer> meshes_;
  std::vector<TerrainBuffer> terrains_;
  GLuint instanceBuffer_ = 0;
  std::vector<float> instanceData_;
  std::vector<const WorldItem*> visible_;
  std::vector<std::vector<const WorldItem*>> visibleByKey_;  // by mesh
  GLuint uiVao_ = 0, uiVbo_ = 0, skyVao_ = 0, cloudTexture_ = 0;
  std::vector<UiVertex> uiVertices_;
  std::vector<UiBatch> uiBatches_;
  std::vector<FontAtlas::Quad> glyphs_;
  std::map<uint64_t, GLuint> atlasTextures_;
  std::vector<PosedPart> pictureParts_;
  std::vector<WorldItem> pictureItems_;
};

}  // namespace hunt
