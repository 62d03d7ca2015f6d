// A system library opened the first time the engine calls into it. The desktop build links the
// engine against the functions of engine/platform/*OnDemand.cpp in place of SDL and GL ES
// themselves: each forwards to the library's own function, opening the library on its first
// call. A run that opens no window, GL context or audio device (--no-render, --check, most tests)
// then never loads SDL and the fifty-odd libraries SDL pulls in, which was most of its start-up.
// Other builds (the browser, Android) link the libraries as usual and compile none of this.
#pragma once

namespace engine {

class OnDemandLibrary {
 public:
  /// `soname`: the name the dynamic loader knows the library by (its SONAME).
  explicit OnDemandLibrary(const char* soname);
  OnDemandLibrary(const OnDemandLibrary&) = delete;
  OnDemandLibrary& operator=(const OnDemandLibrary&) = delete;

  /// The address of the library's function `name`. A library or function that cannot be found
  /// ends the process with one line on standard error and status 127, as the dynamic loader
  /// ends a program whose library is missing.
  void* Function(const char* name) const;

 private:
  void* handle;
};

/// SDL2 and GL ES 3.0, each opened on its first use.
const OnDemandLibrary& Sdl();
const OnDemandLibrary& Gles();

}  // namespace engine

// Defines the C function `name` of the library `library()` as a call to the library's own,
// found on the first call. The declaration in the library's header fixes the signature, so a
// parameter list that does not match it fails to compile.
#define ENGINE_ON_DEMAND(library, result, name, parameters, arguments)                                 \
  extern "C" result name parameters {                                                                  \
    static const auto function = reinterpret_cast<decltype(&name)>(engine::library().Function(#name)); \
    return function arguments;                                                                         \
  }
