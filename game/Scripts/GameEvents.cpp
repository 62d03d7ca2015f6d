/*
 * Keeps events out of level data: reading one is refused with a report, writing one gives just its
 * listener count.
 */
#include "game/Scripts/GameEvents.h"

#include "engine/base/DecodeContext.h"
#include "engine/base/Json.h"

bool engine::FieldCodec<GameEvent>::Decode(const Json&, GameEvent&, DecodeContext& context) {
  context.Report("events are set by code, not by level files");
  return false;
}

engine::Json engine::FieldCodec<GameEvent>::Encode(const GameEvent& event, const EncodeContext&) {
  return Json{{"listeners", event.ListenerCount()}};
}
