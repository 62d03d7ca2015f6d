/*
 * Opens a window or a hidden headless surface with an OpenGL ES 3.0 context, owns the game-size
 * frame that drawing goes into, and shows it scaled between black bars. Both factories run through
 * Create, which brings up the video subsystem, the window, the GL context and the frame in that
 * order; the destructor takes them down in reverse. FitLetterbox computes the scaled rectangle
 * both for showing the game and for mapping window points back to game pixels, so the two agree.
 * Three units meet here: window units, drawable pixels and game pixels.
 */
#include "engine/render/RenderContext.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/render/Gl.h"

namespace engine {

// A size of zero or less gives an all-zero box, which callers can tell by its width. Example: a
// 1920x1080 game in a 1000x1000 drawable takes the full width, gets height 1000 * 1080 / 1920 =
// 562 (rounded down) and y = (1000 - 562) / 2 = 219, so the bars lie above and below.
Letterbox FitLetterbox(int gameWidth, int gameHeight, int drawableWidth, int drawableHeight) {
  if (gameWidth <= 0 || gameHeight <= 0 || drawableWidth <= 0 || drawableHeight <= 0) return {};
  // Compare aspects in integers: drawableWidth / drawableHeight against gameWidth / gameHeight.
  Letterbox box;
  // True when the drawable is wider in shape than the game: height is then the limit and the bars
  // go left and right. The products are taken in 64 bits so that large sizes do not overflow an
  // int.
  if (static_cast<long long>(drawableWidth) * gameHeight > static_cast<long long>(drawableHeight) * gameWidth) {
    box.height = drawableHeight;
    box.width = static_cast<int>(static_cast<long long>(drawableHeight) * gameWidth / gameHeight);
  } else {
    box.width = drawableWidth;
    box.height = static_cast<int>(static_cast<long long>(drawableWidth) * gameHeight / gameWidth);
  }
  box.x = (drawableWidth - box.width) / 2;
  box.y = (drawableHeight - box.height) / 2;
  return box;
}

std::unique_ptr<RenderContext> RenderContext::CreateWindowed(const std::string& title, int width, int height,
                                                             std::string& error) {
  return Create(title, width, height, false, error);
}

std::unique_ptr<RenderContext> RenderContext::CreateHeadless(int width, int height, std::string& error) {
  return Create("headless", width, height, true, error);
}

std::unique_ptr<RenderContext> RenderContext::Create(const std::string& title, int width, int height, bool headless,
                                                     std::string& error) {
  // A second context is refused before any SDL state is touched, so the running one is not
  // disturbed.
  if (gl::LiveContext() != 0) {
    error = "a render context exists already";
    return nullptr;
  }
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
    error = "frame size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range";
    return nullptr;
  }
  // SDL picks its driver during initialisation, so the hint has to be set before it. Override
  // priority makes it win over an SDL_VIDEODRIVER environment variable.
  if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no video: ") + SDL_GetError();
    // No RenderContext exists yet to undo the hint in its destructor, and left in place it would
    // steer a later windowed start to the offscreen driver.
    if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return nullptr;
  }
  // With no display to reach, SDL falls back to a driver without windows: a window run would
  // then show nothing and spin. It is a failure to open a window.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!headless && (driver == "offscreen" || driver == "dummy" || driver.empty())) {
    const char* display = SDL_getenv("DISPLAY");
    error = "no window can open: no display reachable (DISPLAY=" + std::string(display ? display : "") +
            ", video driver \"" + driver + "\"); run with --headless or --no-render instead";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  std::unique_ptr<RenderContext> context(new RenderContext());
  context->headless = headless;
  const Uint32 flags =
      SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // The headless window is only there to carry the GL context. It stays at 16x16 whatever the game
  // size, since drawing goes to the frame, which has its own size.
  context->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     headless ? 16 : width, headless ? 16 : height, flags);
  if (context->window != nullptr) context->glContext = SDL_GL_CreateContext(context->window);
  // When the window could not be made, glContext is still null, so this one test covers both
  // failures.
  if (context->glContext == nullptr) {
    error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;  // the destructor releases the window and the video subsystem
  }
  // Must come before the frame is made: RenderTarget stores gl::LiveContext() in its constructor
  // and deletes its GL objects only while that context is live.
  gl::BeginContext();
  if (!headless) SDL_GL_SetSwapInterval(1);
  context->frame = std::make_unique<RenderTarget>(width, height);
  return context;
}

void RenderContext::SetIcon(const Image& icon) {
  if (headless || !window || icon.width <= 0 || icon.height <= 0) return;
  // SDL wants the top row first; images keep the bottom row first.
  std::vector<std::uint8_t> topFirst(icon.pixels.size());
  const std::size_t row = static_cast<std::size_t>(icon.width) * 4;
  for (int y = 0; y < icon.height; ++y)
    std::copy_n(&icon.pixels[static_cast<std::size_t>(icon.height - 1 - y) * row], row,
                &topFirst[static_cast<std::size_t>(y) * row]);
  // The surface borrows topFirst's memory and does not copy it, so the vector must outlive the
  // surface. Freeing the surface leaves the pixels alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topFirst.data(), icon.width, icon.height, 32,
                                                            static_cast<int>(row), SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// Also runs for a context that Create gave up on halfway, hence the null checks. An object exists
// only after SDL_InitSubSystem succeeded, so the quit here balances that call.
RenderContext::~RenderContext() {
  // The frame goes first, while its context is still live; after gl::EndContext its destructor
  // would skip the GL deletes.
  frame.reset();
  if (glContext != nullptr && portraitTexture != 0) {
    glDeleteFramebuffers(1, &portraitFramebuffer);
    glDeleteTextures(1, &portraitTexture);
  }
  if (glContext != nullptr) {
    gl::EndContext();
    SDL_GL_DeleteContext(glContext);
  }
  if (window != nullptr) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

void RenderContext::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window, &width, &height); }

Letterbox RenderContext::CurrentLetterbox() const {
  if (headless) return {0, 0, GameWidth(), GameHeight()};
  int width = 0, height = 0;
  DrawableSize(width, height);
  return FitLetterbox(GameWidth(), GameHeight(), width, height);
}

// Example: an 800x600 game in a 1000x600 window with a 2000x1200 drawable has a box 1600 wide,
// 1200 high, at x = 200. Window point (500, 150) becomes drawable (1000, 900), then game pixel
// ((1000 - 200) * 800 / 1600, 900 * 600 / 1200) = (400, 450).
Vector2 WindowToGamePoint(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize, int gameWidth,
                          int gameHeight) {
  const Letterbox box =
      FitLetterbox(gameWidth, gameHeight, static_cast<int>(drawableSize.x), static_cast<int>(drawableSize.y));
  if (box.width == 0 || windowSize.x <= 0 || windowSize.y <= 0) return {};
  // Window units to drawable pixels (high-DPI scale), y flipped to point up.
  const float px = windowPoint.x * drawableSize.x / windowSize.x;
  const float py = drawableSize.y - windowPoint.y * drawableSize.y / windowSize.y;
  return {(px - box.x) * gameWidth / box.width, (py - box.y) * gameHeight / box.height};
}

Vector2 RenderContext::WindowSize() const {
  if (headless) return {GameWidth(), GameHeight()};
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  return {width, height};
}

void RenderContext::ToggleFullscreen() {
  if (headless) return;
  // The state is read from the window itself rather than kept in a field, so it stays right when
  // something else changes the window's mode.
  const bool fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Vector2 RenderContext::WindowToGame(Vector2 windowPoint) const {
  // The window size reported when headless is the game size, so there is no scale or bar to undo
  // and only y is flipped.
  if (headless) return {windowPoint.x, static_cast<float>(GameHeight()) - windowPoint.y};
  int drawableWidth = 0, drawableHeight = 0;
  DrawableSize(drawableWidth, drawableHeight);
  return WindowToGamePoint(windowPoint, WindowSize(), Vector2(drawableWidth, drawableHeight), GameWidth(),
                           GameHeight());
}

// The texture is attached to a framebuffer because Present blits, and a blit reads from a
// framebuffer. The GL names are made with the first picture; later pictures refill the same
// texture, at whatever size they have.
void RenderContext::SetPortraitPicture(const Image& picture) {
  if (headless || picture.width <= 0 || picture.height <= 0) return;
  if (portraitTexture == 0) {
    glGenTextures(1, &portraitTexture);
    glGenFramebuffers(1, &portraitFramebuffer);
  }
  glBindTexture(GL_TEXTURE_2D, portraitTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               picture.pixels.data());
  // The default minifying filter reads mipmaps, and only level 0 is filled here.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, portraitFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, portraitTexture, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  portraitWidth = picture.width;
  portraitHeight = picture.height;
}

bool RenderContext::ShowsPortraitPicture() const {
  if (headless || portraitFramebuffer == 0) return false;
  int width = 0, height = 0;
  DrawableSize(width, height);
  // A square window counts as landscape and shows the game.
  return height > width;
}

// The portrait picture has its own size, so the box is fitted to whichever image is shown, not
// taken from CurrentLetterbox, which describes the game.
void RenderContext::Present() {
  if (headless) return;
  int width = 0, height = 0;
  DrawableSize(width, height);
  const bool portrait = ShowsPortraitPicture();
  const int sourceWidth = portrait ? portraitWidth : GameWidth();
  const int sourceHeight = portrait ? portraitHeight : GameHeight();
  const Letterbox box = FitLetterbox(sourceWidth, sourceHeight, width, height);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // A scissor rectangle left on by earlier drawing would cut both the clear and the blit. The
  // clear covers the whole drawable and is what paints the bars.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, portrait ? portraitFramebuffer : frame->Framebuffer());
  glBlitFramebuffer(0, 0, sourceWidth, sourceHeight, box.x, box.y, box.x + box.width, box.y + box.height,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window);
}

Image RenderContext::ReadPixels() const { return frame->ReadPixels(); }

// A null target or one of another size leaves both sides unchanged. After a swap, a reference
// taken earlier from Frame() names the target now held by the caller, so fetch Frame() again.
void RenderContext::SwapFrame(std::unique_ptr<RenderTarget>& target) {
  if (target && target->Width() == frame->Width() && target->Height() == frame->Height()) std::swap(frame, target);
}

bool RenderContext::WritePng(const std::string& path) const { return engine::WritePng(path, ReadPixels()); }

}  // namespace engine
