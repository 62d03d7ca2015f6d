// Debug assertions for the engine's own invariants: a broken one is a bug in the engine or in
// code that calls it wrongly (a call through an empty reference, a sequence resumed twice),
// never a content problem (those are reported and the game goes on). On where NDEBUG is not
// defined (the debug and asan builds); compiled out, condition and all, in optimised builds.
#pragma once

namespace engine {

/// What failed, and where.
struct AssertionFailure {
  const char* file;
  int line;
  const char* condition;
};

/// Called for every failed assertion. The default writes "FILE:LINE: assertion failed:
/// CONDITION" to standard error and aborts; a test may install one that throws (the failing
/// step then unwinds) or records (the code goes on past the assertion, as an optimised build would).
using AssertionHook = void (*)(const AssertionFailure& failure);

/// Installs `hook` (nullptr: the default) and returns the one it replaces.
AssertionHook SetAssertionHook(AssertionHook hook);

/// Hands the failure to the installed hook.
void AssertionFailed(const char* file, int line, const char* condition);

/// Whether ENGINE_ASSERT checks its condition in this build.
#ifdef NDEBUG
inline constexpr bool kAssertionsOn = false;
#else
inline constexpr bool kAssertionsOn = true;
#endif

}  // namespace engine

#ifdef NDEBUG
#define ENGINE_ASSERT(condition) static_cast<void>(0)
#else
#define ENGINE_ASSERT(condition) \
  ((condition) ? static_cast<void>(0) : ::engine::AssertionFailed(__FILE__, __LINE__, #condition))
#endif
