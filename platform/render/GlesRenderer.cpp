/*
 * Draws one frame from the collected draw list: terrain, instanced primitives and, in the first
 * view, the sky, then the interface over all views. Meshes, terrains and glyph textures are
 * uploaded on first use and kept until destruction, while instance and interface vertices are
 * uploaded afresh for each use. GL object names belong to a context, so the one current at
 * construction must also be current for drawing and destruction. GL state passes from step to
 * step: a method that changes depth, blend or viewport state for itself puts back what its caller
 * relies on. The scratch vectors are members, so their capacity carries over between frames.
 */
#include "platform/render/GlesRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/math/Mathf.hpp"
#include "platform/render/PrimitiveMeshes.hpp"

#ifndef HUNT_DEFAULT_FONT
// Applies when the build has not defined the macro itself, so a package can name another path
// without touching the code.
#define HUNT_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace hunt {
namespace {

// Sixteen matrix floats, then red, green, blue and the unlit flag where alpha would be.
// DrawInstances writes this layout and reads it back as five four-float attributes, so both halves
// must change together.
constexpr int kInstanceFloats = 20;  // a matrix and a colour
// Each MeshKind value must be below this: kMeshKeys sizes visibleByKey_, which DrawInstances
// indexes without a check.
constexpr int kMeshKinds = 6;
// A unit vector that SetLighting and DrawSky both pass on, so the shading and the sky agree on
// where the sun stands.
const Vector3 kSun = Vector3{0.35f, 0.85f, 0.4f}.normalized();

// GL names an offset into the bound buffer as a pointer.
const void* BufferOffset(size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr): GL's offset convention
}

// Packs kind and variant into one dense index; kind 2, variant 1 gives 2 * kCapsuleVariants + 1.
// The variant must lie in [0, kCapsuleVariants), or it runs into the next kind. DrawInstances
// undoes the packing with a division and a remainder.
int MeshKey(MeshKind kind, int variant) {
  return static_cast<int>(kind) * PrimitiveMeshes::kCapsuleVariants + variant;
}
constexpr int kMeshKeys = kMeshKinds * PrimitiveMeshes::kCapsuleVariants;

// The six planes of a view's frustum (a, b, c, d with a.x + b.y + c.z + d >= 0 inside).
struct Frustum {
  std::array<std::array<float, 4>, 6> planes{};
  // A point is inside when -w <= x, y, z <= w in clip space. Each bound becomes a plane made of
  // row 3 plus or minus row 0, 1 or 2: i = 0 gives w + x >= 0, i = 1 gives w - x >= 0, and so on
  // for y and z.
  explicit Frustum(const Matrix4& m) {
    for (int i = 0; i < 6; ++i) {
      const int row = i / 2;
      const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
      std::array<float, 4>& p = planes[static_cast<size_t>(i)];
      for (int c = 0; c < 4; ++c) p[static_cast<size_t>(c)] = m.at(3, c) + sign * m.at(row, c);
      // With a unit normal the plane equation yields a distance in world units, which Sphere
      // compares with a radius. A plane with a zero normal stays as it is, to avoid dividing by
      // zero.
      const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
      if (length > 0)
        for (float& v : p) v /= length;
    }
  }
  // Rejects a sphere that lies wholly behind one plane. The test is conservative: one just outside
  // a corner of the frustum may still pass, which costs a draw but loses nothing visible.
  bool Sphere(Vector3 c, float r) const {
    for (const auto& p : planes)
      if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
  }
  bool Box(Vector3 lo, Vector3 hi) const {
    for (const auto& p : planes) {
      // The box corner farthest along the plane's normal; if even that one is behind, the whole
      // box is. A normal of (1, 0, -0.5) picks hi.x, hi.y and lo.z.
      const Vector3 far{p[0] >= 0 ? hi.x : lo.x, p[1] >= 0 ? hi.y : lo.y, p[2] >= 0 ? hi.z : lo.z};
      if (p[0] * far.x + p[1] * far.y + p[2] * far.z + p[3] < 0) return false;
    }
    return true;
  }
};

// How much a view magnifies against the unzoomed 60 degrees.
float Zoom(const ViewItem& view) {
  // The clamp keeps the half angle off 0, where the tangent would be a zero divisor, and below 90
  // degrees, where it blows up. A field of view of 60 gives 1, and 10 gives about 6.6.
  const float half = std::clamp(view.fieldOfView, 0.5f, 179.0f) * 0.5f * Mathf::Deg2Rad;
  return std::tan(30.0f * Mathf::Deg2Rad) / std::tan(half);
}

// Tiling value noise in [0, 1] for the clouds: three octaves of 16, 32 and
// 64 cells across the texture, made once instead of in every sky fragment.
std::vector<uint8_t> CloudNoise(int size) {
  // A repeatable pseudo-random value for a grid point. Coordinates wrap at the period, so cell 16
  // of 16 reads as cell 0 and opposite edges of the texture join; adding the period before the
  // second remainder brings negative ones into range too. The period is hashed as well, so the
  // octaves differ.
  const auto lattice = [](int x, int y, int period) {
    // The products overflow, which for unsigned integers is defined to wrap modulo 2^32; signed
    // arithmetic here would be undefined.
    uint32_t h = static_cast<uint32_t>(((x % period) + period) % period) * 73856093u ^
                 static_cast<uint32_t>(((y % period) + period) % period) * 19349663u ^
                 static_cast<uint32_t>(period) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
  };
  // Blends the four grid values around a point, first along x and then along y.
  const auto octave = [&](float u, float v, int cells) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Smoothstep: the slope is zero at both ends of a cell, which hides the grid lines that a
    // straight blend would show. A fraction of 0.25 becomes about 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float top = Mathf::Lerp(lattice(ix, iy, cells), lattice(ix + 1, iy, cells), fx);
    const float bottom = Mathf::Lerp(lattice(ix, iy + 1, cells), lattice(ix + 1, iy + 1, cells), fx);
    return Mathf::Lerp(top, bottom, fy);
  };
  std::vector<uint8_t> out(static_cast<size_t>(size) * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Divides by size, not size - 1: the last texel stops one step short of 1, where the
      // repeated texture begins again at 0.
      const float u = static_cast<float>(x) / static_cast<float>(size);
      const float v = static_cast<float>(y) / static_cast<float>(size);
      // The weights add up to 1, so the sum keeps the octaves' range of 0 to 1, and the coarsest
      // octave dominates.
      const float n = octave(u, v, 16) * 0.55f + octave(u, v, 32) * 0.3f + octave(u, v, 64) * 0.15f;
      out[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
          static_cast<uint8_t>(std::lround(std::clamp(n, 0.0f, 1.0f) * 255));
    }
  return out;
}

// The match is exact and case-sensitive; any other name gets the brown. DrawModelPicture
// multiplies the result by the item's colour.
Color PictureCoat(const std::string& model) {
  return model == "Wolf" ? Color{0.42f, 0.42f, 0.44f, 1} : Color{0.55f, 0.38f, 0.22f, 1};
}

}  // namespace

std::string GlesRenderer::DefaultFontPath() { return HUNT_DEFAULT_FONT; }

// Font and shaders are loaded before a renderer exists, so a failure returns null with no
// half-built object to clean up. The shaders need the GL context to be current already.
std::unique_ptr<GlesRenderer> GlesRenderer::Make(RenderOptions options, std::string& error) {
  if (options.fontPath.empty()) options.fontPath = DefaultFontPath();
  auto font = FontAtlas::Load(options.fontPath, error);
  if (!font) return nullptr;
  auto shaders = GlesShaders::Make(error);
  if (!shaders) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<GlesRenderer>(
      new GlesRenderer(std::move(options), std::move(font), std::move(shaders)));
}

// The collector is built from options_.models because the parameter has been moved from by then.
// This relies on options_ being declared before collector_, as members are initialised in
// declaration order.
GlesRenderer::GlesRenderer(RenderOptions options, std::shared_ptr<FontAtlas> font,
                           std::unique_ptr<GlesShaders> shaders)
    : options_(std::move(options)),
      font_(std::move(font)),
      shaders_(std::move(shaders)),
      collector_(options_.models) {
  const auto text = [](GLenum what) {
    // glGetString returns null on an error, and a std::string must not be built from null.
    const GLubyte* s = glGetString(what);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("unknown");
  };
  name_ = "GL ES: " + text(GL_RENDERER) + " | " + text(GL_VERSION);
  glGenBuffers(1, &instanceBuffer_);
  glGenVertexArrays(1, &uiVao_);
  glGenBuffers(1, &uiVbo_);
  // The vertex array records the enabled attributes, their offsets and the buffer bound at each
  // glVertexAttribPointer call, so DrawUi needs just to bind it. The offsets follow UiVertex:
  // position at byte 0, texture coordinates at 8, colour at 16, mode at 32. A change to that
  // struct must be repeated here.
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(8));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, BufferOffset(16));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, BufferOffset(32));
  // Stays without attributes: DrawSky issues three vertices with no buffer behind them.
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(0);
  constexpr int kCloudSize = 256;
  const std::vector<uint8_t> clouds = CloudNoise(kCloudSize);
  glGenTextures(1, &cloudTexture_);
  glBindTexture(GL_TEXTURE_2D, cloudTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kCloudSize, kCloudSize, 0, GL_RED, GL_UNSIGNED_BYTE, clouds.data());
  // The minifying filter set next reads mipmaps; without a full chain the texture would be
  // incomplete and sample as black.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Repeating works without a seam because CloudNoise wraps its grid at the texture's edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  // One bucket per mesh key, sized once; DrawInstances empties the buckets but does not resize
  // them.
  visibleByKey_.resize(kMeshKeys);
}

// The instance buffer is shared by all mesh vertex arrays and so is deleted once, outside the
// loop.
GlesRenderer::~GlesRenderer() {
  for (auto& [key, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
  }
  for (TerrainBuffer& t : terrains_) {
    glDeleteVertexArrays(1, &t.vao);
    glDeleteBuffers(1, &t.vbo);
    glDeleteBuffers(1, &t.ibo);
  }
  for (auto& [id, texture] : atlasTextures_) glDeleteTextures(1, &texture);
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteVertexArrays(1, &skyVao_);
  glDeleteTextures(1, &cloudTexture_);
}

void GlesRenderer::Draw(Engine& engine, const Frame& frame) {
  collector_.Collect(engine, frame, list_);
  // The frame count is carried across the reset; the other counters start from zero and are added
  // to by the draw methods.
  const uint64_t frames = stats_.frames + 1;
  stats_ = RenderStats{};
  stats_.frames = frames;
  stats_.views = static_cast<int>(list_.views.size());
  glViewport(0, 0, frame.width, frame.height);
  // glClear obeys the scissor box and the depth mask, so state left over from elsewhere could
  // leave part of the frame or the old depth uncleared.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  // Views do their own clearing; with none, this gives the interface a clean background.
  if (list_.views.empty()) {
    const Color c = list_.sky ? list_.skyColor : list_.background;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (size_t i = 0; i < list_.views.size(); ++i) DrawView(list_.views[i], i == 0);
  DrawUi();
  stats_.uiItems = static_cast<int>(list_.uiCount);
}

void GlesRenderer::DrawView(const ViewItem& view, bool first) {
  // The maximum avoids a division by zero for a frame of no height. Each view uses the whole
  // frame, so they share this aspect.
  const float aspect = static_cast<float>(list_.width) / static_cast<float>(std::max(1, list_.height));
  const Matrix4 projection = Matrix4::Perspective(view.fieldOfView, aspect, view.nearPlane, view.farPlane);
  const Matrix4 viewMatrix = Matrix4::View(view.eye, view.rotation);
  const Matrix4 viewProj = projection * viewMatrix;
  if (first) {
    // Fog takes precedence over sky, and sky over the plain background. If the sky is drawn, it
    // later covers this colour wherever no geometry stands.
    const Color c = list_.fog ? list_.fogColor : list_.sky ? list_.skyColor : list_.background;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Keeps the colours of the earlier views but drops their depth, so this view draws over them
    // whatever the distances were.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  for (const TerrainItem& terrain : list_.terrains) DrawTerrain(terrain, viewProj, view);
  DrawWorld(viewProj, view);
  // The sky last, behind everything: its costly pixels are only the ones
  // the ground and the trees leave open.
  if (first && list_.sky) DrawSky(projection * Matrix4::View(Vector3::zero(), view.rotation));
}

// Leaves the given program in use, so the caller's draw must follow before another program is
// selected. Fog needs both the argument and the scene's own setting; otherwise the density is
// zero.
void GlesRenderer::SetLighting(const GlesShaders::Lit& lit, const Matrix4& viewProj, Vector3 eye, bool fog) {
  glUseProgram(lit.program);
  glUniformMatrix4fv(lit.viewProj, 1, GL_FALSE, viewProj.m.data());
  glUniform3f(lit.eye, eye.x, eye.y, eye.z);
  glUniform3f(lit.sun, kSun.x, kSun.y, kSun.z);
  const Color a = list_.ambient;
  // The added quarter is a floor under the scene's ambient light: 0.3 reaches the shader as 0.55,
  // and black as 0.25.
  glUniform3f(lit.ambient, a.r + 0.25f, a.g + 0.25f, a.b + 0.25f);
  glUniform3f(lit.fogColor, list_.fogColor.r, list_.fogColor.g, list_.fogColor.b);
  glUniform1f(lit.fogDensity, fog && list_.fog ? list_.fogDensity : 0.0f);
}

void GlesRenderer::DrawSky(const Matrix4& rotationOnly) {
  // At the far plane: it passes only where the depth is still clear.
  glEnable(GL_DEPTH_TEST);
  // Cleared depth is 1, the same as the far plane, and GL_LESS would refuse a sky at equal depth.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(shaders_->sky.program);
  // The caller builds this matrix with the eye at the origin, so its inverse turns screen
  // positions into view directions that do not depend on where the camera stands.
  glUniformMatrix4fv(shaders_->sky.inverseViewProj, 1, GL_FALSE, rotationOnly.Inverse().m.data());
  const Color z = list_.skyColor;
  // With fog the horizon takes its colour, so fogged ground and sky meet in the same tone.
  // Otherwise the sky colour goes 35% of the way to white: a channel of 0.2 becomes 0.48.
  const Color h = list_.fog ? list_.fogColor : Color::Lerp(z, Color::white(), 0.35f);
  glUniform3f(shaders_->sky.zenith, z.r * 0.9f, z.g * 0.9f, z.b * 0.95f);
  glUniform3f(shaders_->sky.horizon, h.r, h.g, h.b);
  glUniform1f(shaders_->sky.rotation, list_.skyRotation);
  glUniform3f(shaders_->sky.sun, kSun.x, kSun.y, kSun.z);
  glUniform1i(shaders_->sky.clouds, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, cloudTexture_);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  // The next view clears depth before it sets any depth state, and that clear needs the mask on.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Finds or builds the buffers for a terrain. A new data pointer, version or base colour adds an
// entry, and older entries remain until destruction. The returned reference points into a vector,
// so it holds just until a later call adds another terrain.
GlesRenderer::TerrainBuffer& GlesRenderer::Terrain(const TerrainItem& item) {
  for (TerrainBuffer& t : terrains_)
    if (t.data == item.data && t.version == item.data->version() && t.base == item.base) return t;
  TerrainBuffer t;
  t.data = item.data;
  t.version = item.data->version();
  t.base = item.base;
  t.mesh = std::make_unique<TerrainMesh>(*item.data, item.origin, item.base);
  glGenVertexArrays(1, &t.vao);
  glGenBuffers(1, &t.vbo);
  glGenBuffers(1, &t.ibo);
  glBindVertexArray(t.vao);
  glBindBuffer(GL_ARRAY_BUFFER, t.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.mesh->vertices().size() * sizeof(float)),
               t.mesh->vertices().data(), GL_STATIC_DRAW);
  // The element buffer binding is part of the vertex array, so it must be made while t.vao is
  // bound and still be in place when that array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, t.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.mesh->indices().size() * sizeof(uint32_t)),
               t.mesh->indices().data(), GL_STATIC_DRAW);
  // Three attributes of three floats each: 36 bytes per vertex, at offsets 0, 12 and 24.
  const GLsizei stride = 9 * sizeof(float);
  for (GLuint a = 0; a < 3; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, 3, GL_FLOAT, GL_FALSE, stride, BufferOffset(size_t{a} * 3 * sizeof(float)));
  }
  glBindVertexArray(0);
  terrains_.push_back(std::move(t));
  return terrains_.back();
}

void GlesRenderer::DrawTerrain(const TerrainItem& item, const Matrix4& viewProj, const ViewItem& view) {
  // Comes before the vertex array is bound, because building a new terrain ends with no array
  // bound.
  TerrainBuffer& t = Terrain(item);
  SetLighting(shaders_->terrain, viewProj, view.eye, true);
  glBindVertexArray(t.vao);
  const Frustum frustum(viewProj);
  const float zoom = Zoom(view);
  for (const TerrainMesh::Chunk& chunk : t.mesh->chunks()) {
    if (!frustum.Box(chunk.min, chunk.max)) continue;
    // The point of the chunk's box closest to the eye. For a box from 0 to 50 in x and an eye at
    // 70 it takes x = 50; an eye inside the box gives a distance of zero.
    const Vector3 nearest{std::clamp(view.eye.x, chunk.min.x, chunk.max.x),
                          std::clamp(view.eye.y, chunk.min.y, chunk.max.y),
                          std::clamp(view.eye.z, chunk.min.z, chunk.max.z)};
    const int level = TerrainMesh::LevelFor((nearest - view.eye).magnitude() * zoom);
    const TerrainMesh::Range& r = chunk.levels[static_cast<size_t>(level)];
    // The range counts indices while GL wants bytes: a first index of 600 starts at byte 2400.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                   BufferOffset(size_t{r.first} * sizeof(uint32_t)));
    ++stats_.drawCalls;
    ++stats_.terrainChunks;
    stats_.triangles += TerrainMesh::Triangles(r);
  }
}

GlesRenderer::MeshBuffer& GlesRenderer::Mesh(MeshKind kind, int variant) {
  MeshBuffer& mesh = meshes_[MeshKey(kind, variant)];
  // A new map entry has a zero vao, and GL does not hand out zero as a name, so zero means not
  // built yet.
  if (mesh.vao) return mesh;
  const std::vector<float> v = PrimitiveMeshes::Build(kind, variant);
  // Six floats per vertex, in two attributes of three.
  mesh.vertices = static_cast<GLsizei>(v.size() / 6);
  glGenVertexArrays(1, &mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), BufferOffset(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), BufferOffset(3 * sizeof(float)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // Attributes 2 to 6 carry the instance data and advance once per instance. Their offsets are
  // left to DrawInstances, since they change with each draw.
  for (GLuint a = 2; a <= 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return mesh;
}

void GlesRenderer::DrawWorld(const Matrix4& viewProj, const ViewItem& view) {
  const Frustum frustum(viewProj);
  // Holds pointers into list_.world, good until the next Collect refills the list.
  visible_.clear();
  for (const WorldItem& item : list_.world)
    if (frustum.Sphere(item.center, item.radius)) visible_.push_back(&item);
  DrawInstances(visible_, viewProj, view.eye, true);
}

// Uploads all instances in one buffer, grouped by mesh, then draws one group after another. It
// serves both the world and the model pictures; the caller sets depth, blend and viewport.
void GlesRenderer::DrawInstances(const std::vector<const WorldItem*>& items, const Matrix4& viewProj,
                                 Vector3 eye, bool fog) {
  if (items.empty()) return;
  // By mesh, keeping the collection order within each: the same frame gives the same pixels.
  for (auto& bucket : visibleByKey_) bucket.clear();
  for (const WorldItem* item : items)
    visibleByKey_[static_cast<size_t>(MeshKey(item->kind, item->variant))].push_back(item);
  // Filled in the same key order as the draw loop below walks the buckets; `first` relies on that
  // to find where each group begins.
  instanceData_.clear();
  for (const auto& bucket : visibleByKey_)
    for (const WorldItem* item : bucket) {
      instanceData_.insert(instanceData_.end(), item->model.m.begin(), item->model.m.end());
      instanceData_.insert(instanceData_.end(),
                           {item->color.r, item->color.g, item->color.b, item->unlit ? 1.0f : 0.0f});
    }
  SetLighting(shaders_->world, viewProj, eye, fog);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
               instanceData_.data(), GL_STREAM_DRAW);
  size_t first = 0;
  for (size_t key = 0; key < visibleByKey_.size(); ++key) {
    const auto& bucket = visibleByKey_[key];
    if (bucket.empty()) continue;
    const auto kind = static_cast<MeshKind>(static_cast<int>(key) / PrimitiveMeshes::kCapsuleVariants);
    const MeshBuffer& mesh = Mesh(kind, static_cast<int>(key) % PrimitiveMeshes::kCapsuleVariants);
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer captures whichever buffer is bound at the call, so the instance buffer
    // must be bound here whatever Mesh left behind.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // GL ES 3.0 has no base instance for a draw, so the attribute offsets move to the group's
    // start instead. With first = 10 and a = 2 the offset is (200 + 8) * 4 = 832 bytes.
    for (GLuint a = 0; a < 5; ++a)
      glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride,
                            BufferOffset((first * kInstanceFloats + size_t{a} * 4) * sizeof(float)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertices, static_cast<GLsizei>(bucket.size()));
    ++stats_.drawCalls;
    stats_.worldItems += static_cast<int>(bucket.size());
    stats_.triangles += static_cast<int64_t>(mesh.vertices / 3) * static_cast<int64_t>(bucket.size());
    first += bucket.size();
  }
  glBindVertexArray(0);
}

// Cached by atlas id, which is unique within the one font this renderer holds; zero again means
// not uploaded yet.
GLuint GlesRenderer::AtlasTexture(const FontAtlas::Atlas& atlas) {
  GLuint& texture = atlasTextures_[atlas.id];
  if (texture) return texture;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows of one-byte pixels are packed tightly. Under the default alignment of 4, a width of 510
  // would be read as 512 bytes per row and the glyphs would shear.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.alpha.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// Corners run top left, top right, bottom right, bottom left, and the quad becomes two triangles
// sharing the first and third. A batch must already be open, because the vertices are counted into
// the last one.
void GlesRenderer::AddQuad(const Vector2 (&c)[4], Vector2 uv0, Vector2 uv1, Color color, float mode) {
  const UiVertex tl{c[0].x, c[0].y, uv0.x, uv0.y, color.r, color.g, color.b, color.a, mode};
  const UiVertex tr{c[1].x, c[1].y, uv1.x, uv0.y, color.r, color.g, color.b, color.a, mode};
  const UiVertex br{c[2].x, c[2].y, uv1.x, uv1.y, color.r, color.g, color.b, color.a, mode};
  const UiVertex bl{c[3].x, c[3].y, uv0.x, uv1.y, color.r, color.g, color.b, color.a, mode};
  uiVertices_.insert(uiVertices_.end(), {tl, tr, br, tl, br, bl});
  uiBatches_.back().count += 6;
}

// Appends an item to the open batch, or starts one if there is none or the last is a model
// picture. Batches keep the order of the items, so later items cover earlier ones.
void GlesRenderer::AddUiItem(const UiItem& item) {
  if (uiBatches_.empty() || uiBatches_.back().model)
    uiBatches_.push_back({0, uiVertices_.size(), 0, nullptr});
  switch (item.kind) {
    case UiItem::Kind::Fill: {
      Vector2 c[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
      const float f = std::clamp(item.fill, 0.0f, 1.0f);
      if (f <= 0) return;
      // Moves the right-hand corners towards the left ones along the item's own edges, so a
      // rotated bar shortens along its length. A fill of 0.25 leaves 50 pixels of a 200-pixel bar.
      c[1] = item.corners[0] + (item.corners[1] - item.corners[0]) * f;
      c[2] = item.corners[3] + (item.corners[2] - item.corners[3]) * f;
      AddQuad(c, {0, 0}, {0, 0}, item.color, 0);
      return;
    }
    case UiItem::Kind::Picture: {
      // The mode for pictures without a case of their own below.
      float mode = 4;
      Vector2 extent{1, 1};
      switch (item.picture) {
        case UiItem::Picture::Scope: {
          mode = 2;
          // Scales the coordinates so that one unit is the same length both ways and circles stay
          // round: 800 by 400 gives an extent of (2, 1). The lower limit of 1 avoids dividing by
          // zero.
          const float w = std::fabs(item.width()), h = std::fabs(item.height());
          const float m = std::max(1.0f, std::min(w, h));
          extent = {w / m, h / m};
          break;
        }
        case UiItem::Picture::Crosshair:
          mode = 3;
          break;
        case UiItem::Picture::Ring:
          mode = 5;
          break;
        case UiItem::Picture::Mark:
          mode = 6;
          break;
        default:
          break;
      }
      AddQuad(item.corners, {-extent.x, -extent.y}, {extent.x, extent.y}, item.color, mode);
      return;
    }
    case UiItem::Kind::Text: {
      const float left = std::min(item.corners[0].x, item.corners[3].x);
      const float top = std::min(item.corners[0].y, item.corners[1].y);
      // The reference stays good through Layout, even if it were to bake an atlas, since std::map
      // does not move its entries.
      const FontAtlas::Atlas& atlas = font_->Size(item.fontPixels);
      font_->Layout(item.text, left, top, std::fabs(item.width()), std::fabs(item.height()), item.fontPixels,
                    item.alignment, item.wrap, glyphs_);
      if (glyphs_.empty()) return;
      const GLuint texture = AtlasTexture(atlas);
      // A batch that has no texture yet adopts this one, along with the fills already in it; a
      // second atlas is what forces a split. Fill, 16-pixel text, fill, 24-pixel text makes two
      // batches, the first holding three items.
      if (uiBatches_.back().texture != 0 && uiBatches_.back().texture != texture)
        uiBatches_.push_back({0, uiVertices_.size(), 0, nullptr});
      uiBatches_.back().texture = texture;
      for (const FontAtlas::Quad& g : glyphs_) {
        const Vector2 c[4] = {{g.x0, g.y0}, {g.x1, g.y0}, {g.x1, g.y1}, {g.x0, g.y1}};
        AddQuad(c, {g.u0, g.v0}, {g.u1, g.v1}, item.color, 1);
      }
      return;
    }
    case UiItem::Kind::Model:
      // Reserves the picture's place in the order; it is drawn when DrawUi reaches this batch.
      uiBatches_.push_back({0, uiVertices_.size(), 0, &item});
      return;
  }
}

// Builds the vertices of all items first, uploads them once and then draws the batches in order.
void GlesRenderer::DrawUi() {
  uiVertices_.clear();
  uiBatches_.clear();
  for (size_t i = 0; i < list_.uiCount; ++i) AddUiItem(list_.ui[i]);
  if (uiBatches_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha uses a source factor of one so that an opaque frame stays opaque: 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices_.size() * sizeof(UiVertex)),
               uiVertices_.data(), GL_STREAM_DRAW);
  for (const UiBatch& batch : uiBatches_) {
    if (batch.model) {
      DrawModelPicture(*batch.model);
      continue;
    }
    // Happens when the items added no vertices, such as an empty bar or text without glyphs.
    if (batch.count == 0) continue;
    // Set again for each batch, since a model picture in between changes the program and the
    // vertex array.
    glUseProgram(shaders_->ui.program);
    glUniform2f(shaders_->ui.screen, static_cast<float>(list_.width), static_cast<float>(list_.height));
    glUniform1i(shaders_->ui.atlas, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    glBindVertexArray(uiVao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Draws a posed model into the item's rectangle, in the middle of the interface pass. An unknown
// model, or a rectangle under 2 pixels either way, draws nothing.
void GlesRenderer::DrawModelPicture(const UiItem& item) {
  const AnimalShape* shape = options_.models.Find(item.text);
  const float w = std::fabs(item.width()), h = std::fabs(item.height());
  if (!shape || w < 2 || h < 2) return;
  AnimalModels::Pose(*shape, PoseInput{}, pictureParts_);
  pictureItems_.clear();
  // The bounds start at zero, so they include the model's origin even if no part reaches it.
  float minZ = 0, maxZ = 0, minY = 0, maxY = 0;
  const Color coat = PictureCoat(item.text) * item.color;
  for (const PosedPart& part : pictureParts_) {
    WorldItem& p = pictureItems_.emplace_back();
    p.kind = part.kind;
    p.variant = part.kind == MeshKind::Capsule ? PrimitiveMeshes::CapsuleVariant(part.size) : 0;
    p.model = part.local;
    // Fixed parts keep their own shade; the others are tinted by the coat.
    const Color c = part.fixed ? part.shade : coat * part.shade;
    p.color = {std::min(c.r, 1.0f), std::min(c.g, 1.0f), std::min(c.b, 1.0f), 1};
    const Vector3 at = p.model.MultiplyPoint3x4(Vector3::zero());
    const float r = 0.5f * std::max(p.model.ColumnLength(1), p.model.ColumnLength(2));
    minZ = std::min(minZ, at.z - r);
    maxZ = std::max(maxZ, at.z + r);
    minY = std::min(minY, at.y - r);
    maxY = std::max(maxY, at.y + r);
  }
  // The side view: model z across the picture (head to the right), y up.
  const float scale = 0.92f * std::min(w / (maxZ - minZ), h / (maxY - minY));
  // Maps the model's bounds, centred, to the rectangle. The tighter direction sets the scale, and
  // 0.92 leaves a margin. For 200 by 100 pixels, z from -1 to 1.5 and y from 0 to 2, the scale is
  // 0.92 * min(80, 50) = 46 pixels per unit, and z spans -0.575 to 0.575 of the clip range.
  Matrix4 m;
  m.at(0, 2) = 2 * scale / w;
  m.at(0, 3) = -(minZ + maxZ) * 0.5f * 2 * scale / w;
  m.at(1, 1) = 2 * scale / h;
  m.at(1, 3) = -(minY + maxY) * 0.5f * 2 * scale / h;
  // A larger x gives a smaller depth, so the side facing +x is in front, in keeping with the eye
  // at x = 100 passed below.
  m.at(2, 0) = -0.2f;
  m.at(3, 3) = 1;
  const auto x = static_cast<GLint>(std::lround(std::min(item.corners[0].x, item.corners[3].x)));
  // GL counts from the bottom edge while frame pixels count from the top: a lower edge at 300 in a
  // 720-pixel frame becomes 420.
  const auto y = static_cast<GLint>(
      std::lround(static_cast<float>(list_.height) - std::max(item.corners[2].y, item.corners[3].y)));
  glViewport(x, y, static_cast<GLsizei>(std::lround(w)), static_cast<GLsizei>(std::lround(h)));
  // The viewport does not limit glClear but the scissor box does, so just this rectangle's depth
  // is cleared. DrawUi has depth writes off, hence the mask is turned on before the clear.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, static_cast<GLsizei>(std::lround(w)), static_cast<GLsizei>(std::lround(h)));
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // Pointers are taken once pictureItems_ is complete, because its growth could have moved the
  // items.
  visible_.clear();
  for (const WorldItem& p : pictureItems_) visible_.push_back(&p);
  DrawInstances(visible_, m, {100, 0, 0}, false);
  // Puts back the state DrawUi set before its loop; the batches that follow do not set it again.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glViewport(0, 0, list_.width, list_.height);
}

}  // namespace hunt
