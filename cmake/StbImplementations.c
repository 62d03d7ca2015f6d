/* The stb implementations the engine uses, for builds where no stb library is at hand (the
   WebAssembly build): fonts and Ogg Vorbis. */
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_vorbis.h>
