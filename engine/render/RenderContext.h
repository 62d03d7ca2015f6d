// The GL ES 3.0 context and the frame: a window (resizable, high-DPI aware) or a headless
// offscreen context. Each frame is drawn into an offscreen target of the game size, then shown
// letterboxed in the window, keeping the game's aspect.
//
// Headless runs use SDL's "offscreen" video driver, which makes an EGL context on Mesa (llvmpipe
// when there is no GPU) with no X server or Wayland compositor; no window exists and Present()
// does nothing. Only one RenderContext exists at a time.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/space/Math.h"

struct SDL_Window;

namespace engine {

/// Where the frame lands in the window: drawable pixels, origin bottom-left.
struct Letterbox {
  int x = 0, y = 0, width = 0, height = 0;
};

/// The letterbox that fits a game of gameWidth x gameHeight into a drawable of the given size,
/// centred, as large as fits, keeping the game's aspect.
[[nodiscard]] Letterbox FitLetterbox(int gameWidth, int gameHeight, int drawableWidth, int drawableHeight);

/// A point in window units (origin top-left, y down) as a game pixel (origin bottom-left, y up):
/// scaled to drawable pixels (high-DPI), then through the letterbox of the game in the drawable.
/// Points in the bars map outside 0..game size; a degenerate size maps to (0, 0).
[[nodiscard]] Vector2 WindowToGamePoint(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize, int gameWidth,
                                        int gameHeight);

class RenderContext {
 public:
  /// A window titled `title` of width x height window units, with a game frame of that size
  /// (pixels). Null with `error` set when no window or GL ES 3.0 context can be made.
  static std::unique_ptr<RenderContext> CreateWindowed(const std::string& title, int width, int height,
                                                       std::string& error);
  /// A headless context with a game frame of width x height pixels.
  static std::unique_ptr<RenderContext> CreateHeadless(int width, int height, std::string& error);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  [[nodiscard]] bool IsHeadless() const { return headless; }
  [[nodiscard]] int GameWidth() const { return frame->Width(); }
  [[nodiscard]] int GameHeight() const { return frame->Height(); }
  /// The game-size target each frame is drawn into.
  [[nodiscard]] RenderTarget& Frame() { return *frame; }
  /// Makes `target` (of the frame's size) the frame, handing the old frame back in it: an image
  /// drawn elsewhere becomes the frame without a copy. Other sizes are left as they are.
  void SwapFrame(std::unique_ptr<RenderTarget>& target);

  /// Shows the frame letterboxed in the window (black bars) and swaps; headless: nothing.
  void Present();
  /// The frame's place in the window now, in drawable pixels (the whole frame when headless).
  [[nodiscard]] Letterbox CurrentLetterbox() const;
  /// A point in SDL window coordinates (origin top-left, y down) as a game pixel position
  /// (origin bottom-left, y up); points in the bars map outside 0..game size.
  [[nodiscard]] Vector2 WindowToGame(Vector2 windowPoint) const;
  /// The frame as shown (after image passes): game-size RGBA8, bottom row first.
  [[nodiscard]] Image ReadPixels() const;
  /// Writes the frame as shown to a PNG file; false when it cannot be written.
  bool WritePng(const std::string& path) const;

  /// Window units (SDL_GetWindowSize) of the window; the game size when headless.
  [[nodiscard]] Vector2 WindowSize() const;
  /// Switches between a desktop-sized fullscreen window and the resizable window.
  void ToggleFullscreen();
  /// Shows `icon` as the window's icon (nothing for a headless context).
  void SetIcon(const Image& icon);
  /// The picture shown in place of the game while the window is taller than wide (a "turn
  /// your phone" hint); without one the game shows letterboxed as in any window.
  void SetPortraitPicture(const Image& picture);
  /// Whether the window is taller than wide and Present shows the portrait picture.
  [[nodiscard]] bool ShowsPortraitPicture() const;

  /// The SDL window (a hidden offscreen one when headless), for the app's event handling.
  [[nodiscard]] SDL_Window* Window() const { return window; }

 private:
  RenderContext() = default;
  static std::unique_ptr<RenderContext> Create(const std::string& title, int width, int height, bool headless,
                                               std::string& error);
  void DrawableSize(int& width, int& height) const;

  bool headless = false;
  SDL_Window* window = nullptr;
  void* glContext = nullptr;
  std::unique_ptr<RenderTarget> frame;
  unsigned portraitTexture = 0, portraitFramebuffer = 0;  // GL names; 0: no picture
  int portraitWidth = 0, portraitHeight = 0;
};

}  // namespace engine
