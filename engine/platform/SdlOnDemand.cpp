// SDL2's functions the engine calls, each forwarding to libSDL2 on first use (OnDemandLibrary.h).
#include <SDL2/SDL.h>

#include "engine/platform/OnDemandLibrary.h"

// Defines C functions under SDL's own names that pass their arguments and results unchanged to the
// real library, reached through Sdl(). The first call to one of them opens the library, and each
// function looks up its own address once, in a static whose initialisation is thread-safe. Nothing
// here checks or orders the calls, so SDL's own rules stay with the caller, such as starting a
// subsystem before using it. SDL_GetError forwards like the rest, so it reports SDL's errors and
// not a failed open or lookup, which ends the process. Parameters and arguments are parenthesised
// so that their commas stay inside one macro argument.
ENGINE_ON_DEMAND(Sdl, int, SDL_BuildAudioCVT,
                 (SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate,
                  SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate),
                 (cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
ENGINE_ON_DEMAND(Sdl, void, SDL_ClearQueuedAudio, (SDL_AudioDeviceID dev), (dev))
ENGINE_ON_DEMAND(Sdl, void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
ENGINE_ON_DEMAND(Sdl, int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))
ENGINE_ON_DEMAND(Sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
                 (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
                 (pixels, width, height, depth, pitch, format))
ENGINE_ON_DEMAND(Sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                 (title, x, y, w, h, flags))
ENGINE_ON_DEMAND(Sdl, void, SDL_DestroyWindow, (SDL_Window * window), (window))
ENGINE_ON_DEMAND(Sdl, void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
ENGINE_ON_DEMAND(Sdl, void, SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
ENGINE_ON_DEMAND(Sdl, SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
ENGINE_ON_DEMAND(Sdl, void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
ENGINE_ON_DEMAND(Sdl, void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
ENGINE_ON_DEMAND(Sdl, int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
ENGINE_ON_DEMAND(Sdl, int, SDL_GL_SetSwapInterval, (int interval), (interval))
ENGINE_ON_DEMAND(Sdl, void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
ENGINE_ON_DEMAND(Sdl, const char*, SDL_GetCurrentVideoDriver, (), ())
ENGINE_ON_DEMAND(Sdl, const char*, SDL_GetError, (), ())
ENGINE_ON_DEMAND(Sdl, const char*, SDL_GetKeyName, (SDL_Keycode key), (key))
ENGINE_ON_DEMAND(Sdl, Uint32, SDL_GetQueuedAudioSize, (SDL_AudioDeviceID dev), (dev))
ENGINE_ON_DEMAND(Sdl, int, SDL_GetWindowDisplayMode, (SDL_Window * window, SDL_DisplayMode* mode), (window, mode))
ENGINE_ON_DEMAND(Sdl, Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
ENGINE_ON_DEMAND(Sdl, void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
ENGINE_ON_DEMAND(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
ENGINE_ON_DEMAND(Sdl, SDL_AudioSpec*, SDL_LoadWAV_RW,
                 (SDL_RWops * src, int freesrc, SDL_AudioSpec* format, Uint8** audio_buf, Uint32* audio_len),
                 (src, freesrc, format, audio_buf, audio_len))
ENGINE_ON_DEMAND(Sdl, SDL_AudioDeviceID, SDL_OpenAudioDevice,
                 (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                  int allowed_changes),
                 (device, iscapture, desired, obtained, allowed_changes))
ENGINE_ON_DEMAND(Sdl, void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
ENGINE_ON_DEMAND(Sdl, int, SDL_PollEvent, (SDL_Event * event), (event))
ENGINE_ON_DEMAND(Sdl, int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void* data, Uint32 len), (dev, data, len))
ENGINE_ON_DEMAND(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
ENGINE_ON_DEMAND(Sdl, SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
ENGINE_ON_DEMAND(Sdl, SDL_bool, SDL_ResetHint, (const char* name), (name))
ENGINE_ON_DEMAND(Sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
ENGINE_ON_DEMAND(Sdl, SDL_bool, SDL_SetHintWithPriority,
                 (const char* name, const char* value, SDL_HintPriority priority), (name, value, priority))
ENGINE_ON_DEMAND(Sdl, int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
ENGINE_ON_DEMAND(Sdl, void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface* icon), (window, icon))
ENGINE_ON_DEMAND(Sdl, int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout))
ENGINE_ON_DEMAND(Sdl, char*, SDL_getenv, (const char* name), (name))
