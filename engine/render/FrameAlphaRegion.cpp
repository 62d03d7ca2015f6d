#include "engine/render/FrameAlphaRegion.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr float kNearestW = 1e-6f;

// An alpha as the frame's 8 bits hold it; none when the value is too near a rounding boundary
// for every writer to round it alike.
std::optional<int> StoredAlpha(float alpha) {
  if (!(alpha >= 0 && alpha <= 1)) return std::nullopt;
  const float scaled = alpha * 255;
  if (std::abs(scaled - std::round(scaled)) > 0.4f) return std::nullopt;
  return static_cast<int>(std::round(scaled));
}

std::optional<int> DeclaredAlpha(const Material* material) {
  if (!material || !material->GetShader()) return std::nullopt;
  const float alpha = material->GetShader()->DeclaredFrameAlpha();
  if (alpha < 0) return std::nullopt;
  return StoredAlpha(alpha);
}

// The pixel bounds of `points` under `toClip`, one pixel wider each way; the whole frame when a
// point lies on or behind the camera's plane.
PixelRect ScreenBounds(const Matrix4& toClip, const Vector3* points, int count, int width, int height) {
  float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  for (int i = 0; i < count; ++i) {
    const Vector4 clip = toClip * Vector4(points[i], 1);
    if (!(clip.w > kNearestW)) return {0, 0, width, height};
    const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(width);
    const float y = (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(height);
    if (!std::isfinite(x) || !std::isfinite(y)) return {0, 0, width, height};
    left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
  }
  if (count == 0) return {};
  const float limit = 4.0f * static_cast<float>(std::max(width, height)) + 4;
  auto clamp = [&](float value) { return static_cast<int>(std::clamp(value, -limit, limit)); };
  const int x0 = clamp(std::floor(left)) - 1, x1 = clamp(std::ceil(right)) + 1;
  const int y0 = clamp(std::floor(bottom)) - 1, y1 = clamp(std::ceil(top)) + 1;
  return GrownAndClipped({x0, y0, x1 - x0, y1 - y0}, 0, width, height);
}

void SpriteCorners(const SpriteItem& item, Vector3 world[4]) {
  Vector3 local[4];
  item.sprite->LocalCorners(local);
  for (int c = 0; c < 4; ++c) world[c] = Vector3(item.model * Vector4(local[c], 1));
}

// Whether the sprite is drawn over every pixel of a width x height frame: its corners in front of
// the camera and inside the depth range, its quad holding the centres of the frame's corner
// pixels (so every pixel centre), its texture and tints opaque.
bool CoversTheView(const SpriteItem& item, const Material& material, const Matrix4& viewProjection, int width,
                   int height) {
  if (item.color.w < 1 || material.GetColor("_Color").w < 1) return false;
  Vector3 world[4];
  SpriteCorners(item, world);
  Vector2 corners[4];
  for (int c = 0; c < 4; ++c) {
    const Vector4 clip = viewProjection * Vector4(world[c], 1);
    if (!(clip.w > kNearestW) || !(std::abs(clip.z) < clip.w)) return false;
    corners[c] = Vector2(clip.x / clip.w, clip.y / clip.w);
  }
  const float x = 1 - 1.0f / static_cast<float>(width), y = 1 - 1.0f / static_cast<float>(height);
  // The projected rectangle is convex: each pixel centre must lie on the inner side of every edge.
  float turn = 0;
  for (int c = 0; c < 4; ++c) {
    const Vector2 a = corners[c], b = corners[(c + 1) % 4];
    for (const Vector2 centre : {Vector2(-x, -y), Vector2(x, -y), Vector2(x, y), Vector2(-x, y)}) {
      const float cross = (b.x - a.x) * (centre.y - a.y) - (b.y - a.y) * (centre.x - a.x);
      if (!(std::abs(cross) > 0)) return false;
      if (turn == 0) turn = cross > 0 ? 1.0f : -1.0f;
      if (cross * turn < 0) return false;
    }
  }
  return item.sprite->GetTexture() && item.sprite->GetTexture()->IsOpaque();
}

PixelRect Bounds(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

long long Area(const PixelRect& rect) { return static_cast<long long>(rect.width) * rect.height; }

// Merges the pair whose bounds add the fewest pixels until at most `count` rectangles remain.
void MergeDownTo(std::vector<PixelRect>& rects, std::size_t count) {
  while (rects.size() > count) {
    std::size_t first = 0, second = 1;
    long long leastGrowth = 0;
    bool found = false;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long long growth = Area(Bounds(rects[i], rects[j])) - Area(rects[i]) - Area(rects[j]);
        if (!found || growth < leastGrowth) found = true, leastGrowth = growth, first = i, second = j;
      }
    }
    rects[first] = Bounds(rects[first], rects[second]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(second));
  }
}

}  // namespace

void FrameAlphaRegion(const DrawList& list, int width, int height, const Material* spriteDefault,
                      std::vector<PixelRect>& region) {
  const PixelRect whole{0, 0, width, height};
  region.clear();
  if (!list.clear) return region.push_back(whole);
  const Matrix4 viewProjection = list.projection * list.view;
  auto materialOf = [](const std::shared_ptr<Material>& own, const Material* fallback) {
    return own ? own.get() : fallback;
  };

  std::optional<int> background = StoredAlpha(list.clearColor.w);
  for (const SpriteItem& item : list.sprites) {
    if (!item.sprite) continue;
    const Material* material = materialOf(item.material, spriteDefault);
    const std::optional<int> alpha = DeclaredAlpha(material);
    if (alpha && alpha != background && CoversTheView(item, *material, viewProjection, width, height)) {
      background = alpha;
      break;
    }
  }
  if (!background) return region.push_back(whole);

  auto add = [&](PixelRect rect) {
    if (!rect.Empty()) region.push_back(rect);
  };
  for (const MeshItem& item : list.meshes) {
    if (!item.mesh) continue;
    const Vector3 low = item.mesh->BoundsMin(), high = item.mesh->BoundsMax();
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
      corners[i] =
          Vector3(item.model * Vector4(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z, 1));
    add(ScreenBounds(viewProjection, corners, 8, width, height));
  }
  for (const LineItem& line : list.lines) {
    if (line.points.empty()) continue;
    Vector3 low = line.points.front(), high = low;
    for (const Vector3& point : line.points) low = glm::min(low, point), high = glm::max(high, point);
    const Vector3 half(std::abs(line.width));
    low -= half, high += half;
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i)
      corners[i] = Vector3(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
    add(ScreenBounds(viewProjection, corners, 8, width, height));
  }
  for (const SpriteItem& item : list.sprites) {
    if (!item.sprite) continue;
    if (DeclaredAlpha(materialOf(item.material, spriteDefault)) == background) continue;
    Vector3 corners[4];
    SpriteCorners(item, corners);
    add(ScreenBounds(viewProjection, corners, 4, width, height));
  }
  MergeDownTo(region, kMaxAlphaRegionRects);
}

}  // namespace engine
