/*
 * Sends failed assertions to one replaceable hook, shared by the whole program.
 */
#include "engine/base/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

void PrintAndAbort(const AssertionFailure& failure) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", failure.file, failure.line, failure.condition);
  // std::abort need not flush streams.
  std::fflush(stderr);
  std::abort();
}

AssertionHook installedHook = &PrintAndAbort;

}  // namespace

AssertionHook SetAssertionHook(AssertionHook hook) {
  AssertionHook previous = installedHook;
  // Null is swapped for the default, so AssertionFailed can call the hook without checking it.
  installedHook = hook ? hook : &PrintAndAbort;
  return previous;
}

void AssertionFailed(const char* file, int line, const char* condition) { installedHook({file, line, condition}); }

}  // namespace engine
