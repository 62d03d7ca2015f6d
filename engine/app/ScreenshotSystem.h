// Writes the screenshots asked for with --screenshot FILE@FRAME: a PNG of the frame as shown
// (scene, image passes and UI), once that frame has rendered.
#pragma once

#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/core/World.h"
#include "engine/render/RenderContext.h"

namespace engine {

class ScreenshotSystem : public FrameSystem {
 public:
  ScreenshotSystem(RenderContext& context, std::vector<Screenshot> shots) : context(context), shots(std::move(shots)) {}
  void FrameDone(World& world) override;
  /// False once a screenshot could not be written (the error is logged).
  [[nodiscard]] bool Ok() const { return ok; }
  /// The frame of the last screenshot, 0 with none.
  [[nodiscard]] long long LastFrame() const;
  /// One message for each screenshot whose frame never came in a run that ended after `lastFrame`.
  [[nodiscard]] std::vector<std::string> Missed(long long lastFrame) const;

 private:
  RenderContext& context;
  std::vector<Screenshot> shots;
  bool ok = true;
};

}  // namespace engine
