#pragma once

#include <AL/al.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/AudioStream.h"

namespace eng {

// Plays an AudioStream on an OpenAL source of its own: a thread keeps a
// few short buffers queued on the source, refilling each one from the
// stream as soon as OpenAL has played it, so the stream goes on while the
// main thread is busy (a scene loading). A source that ran dry is started
// again. When the device is paused nothing is played, so nothing is asked
// of the stream. The thread's CPU time is logged when the stream ends.
class OpenAlStream {
public:
    // Buffers of 1024 samples, four of them: about 93 ms at 44.1 kHz
    // between a change and hearing it.
    static constexpr std::size_t kBlock = 1024;
    static constexpr std::size_t kBuffers = 4;

    // Null when OpenAL gave no source or buffers.
    static std::unique_ptr<OpenAlStream> Start(std::shared_ptr<AudioStream> stream);
    ~OpenAlStream();

    void SetGain(float gain);

private:
    OpenAlStream(std::shared_ptr<AudioStream> stream, ALuint source, std::array<ALuint, kBuffers> buffers);
    void Run();
    void Fill(ALuint buffer);
    void Refill();

    std::shared_ptr<AudioStream> stream_;
    ALuint source_;
    std::array<ALuint, kBuffers> buffers_;
    std::vector<float> block_;
    std::vector<short> pcm_;
    std::atomic<bool> running_{true};
    // Written by the thread as it ends, read after joining it.
    double cpuSeconds_ = 0.0;
    double wallSeconds_ = 0.0;
    std::thread thread_;
};

}  // namespace eng
