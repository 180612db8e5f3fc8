#pragma once
// The audio device. With no device (headless runs, CI, or none that opens) every
// source still plays on a silent null backend with the same timing, driven by real time.
namespace engine {

class Audio {
public:
    // Opens the default OpenAL device when allowDevice is set and one opens; otherwise
    // the null backend. Calling it again starts over (playing sources stop).
    static void Init(bool allowDevice);
    // Stops every source and closes the device; sources keep working on the null backend.
    static void Shutdown();
    // Once per frame: brings playback up to the current real time and frees the voices
    // of sources that have finished.
    static void Update();
    // True unless an OpenAL device is open (also before Init).
    static bool IsNull();
    // Sources playing or paused right now.
    static int ActiveSourceCount();
};

}  // namespace engine
