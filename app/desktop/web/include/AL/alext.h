// Emscripten's OpenAL has no extension header: the few names the game asks about, as OpenAL
// Soft defines them. Its OpenAL has no loopback device, so the game's sound there is the
// plain mixer's through SDL's output.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#ifndef ALC_APIENTRY
#define ALC_APIENTRY
#endif

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_FLOAT_SOFT 0x1406
#define ALC_STEREO_SOFT 0x1501
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#define ALC_MAX_AUXILIARY_SENDS 0x20003
typedef ALCdevice*(ALC_APIENTRY* LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
