// The coroutine support types that timed sequences use. The WebAssembly toolchain's library
// has them only in <experimental/coroutine> (its compiler looks for them there too); elsewhere
// they are the standard <coroutine>'s. Nothing else differs: sequences never transfer control
// symmetrically, which that toolchain could not do.
#pragma once

#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>)
#include <experimental/coroutine>
namespace engine {
template <class Promise = void>
using CoroutineHandle = std::experimental::coroutine_handle<Promise>;
using SuspendAlways = std::experimental::suspend_always;
}  // namespace engine
#else
#include <coroutine>
namespace engine {
template <class Promise = void>
using CoroutineHandle = std::coroutine_handle<Promise>;
using SuspendAlways = std::suspend_always;
}  // namespace engine
#endif
