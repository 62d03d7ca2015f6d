// Writes the screenshots asked for with --screenshot FILE@FRAME or FILE@MARK: a PNG of the frame
// as shown (scene, image passes and UI), once that frame (or the frame the input script feeds
// the mark on) has rendered.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/render/RenderContext.h"

namespace engine {

class ScreenshotSystem : public FrameSystem {
 public:
  /// Whether the input script fed a mark this frame.
  using MarkFed = std::function<bool(std::string_view mark)>;

  ScreenshotSystem(RenderContext& context, std::vector<Screenshot> shots, MarkFed markFed = nullptr)
      : context(context), shots(std::move(shots)), written(this->shots.size(), false), markFed(std::move(markFed)) {}
  void FrameDone(World& world) override;
  /// Whether a screenshot is taken after the frame running now (known from step 1 on).
  [[nodiscard]] bool Wants(World& world) const;
  /// False once a screenshot could not be written (the error is logged).
  [[nodiscard]] bool Ok() const { return ok; }
  /// The frame of the last screenshot named by its frame number, 0 with none.
  [[nodiscard]] long long LastFrame() const;
  /// One message for each screenshot whose frame (or mark) never came in a run that ended after
  /// `lastFrame`.
  [[nodiscard]] std::vector<std::string> Missed(long long lastFrame) const;

 private:
  RenderContext& context;
  [[nodiscard]] bool Due(const Screenshot& shot, long long frame) const;

  std::vector<Screenshot> shots;
  std::vector<bool> written;  // by shot
  MarkFed markFed;
  bool ok = true;
};

}  // namespace engine
