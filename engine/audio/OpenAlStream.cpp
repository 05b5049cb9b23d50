/*
 * Feeds an endless sound to an OpenAL source from a background thread. Start claims the source and
 * buffers, the constructor fills and queues them and starts playback, and then Run calls Refill
 * about every 10 ms to swap played buffers for fresh ones. Fill does the rendering and conversion
 * for both paths, first on the creating thread and later on the stream thread, never on both at
 * once. The destructor must join the thread before it touches the timings or the OpenAL objects.
 */
#include "engine/audio/OpenAlStream.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Counts the calling thread's own CPU time, which is why Run calls it as its last act on the
// stream thread.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

std::unique_ptr<OpenAlStream> OpenAlStream::Start(std::shared_ptr<AudioStream> stream) {
    // Clears any error left by earlier calls, so that the checks below see their own failures
    // alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    std::array<ALuint, kBuffers> buffers{};
    alGenBuffers(static_cast<ALsizei>(kBuffers), buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        return nullptr;
    }
    // Pinned to the listener with no distance falloff, since OpenAL would otherwise place a mono
    // source in space.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return std::unique_ptr<OpenAlStream>(new OpenAlStream(std::move(stream), source, buffers));
}

OpenAlStream::OpenAlStream(std::shared_ptr<AudioStream> stream, ALuint source, std::array<ALuint, kBuffers> buffers)
    : stream_(std::move(stream)), source_(source), buffers_(buffers), block_(kBlock), pcm_(kBlock) {
    for (ALuint b : buffers_) Fill(b);
    alSourceQueueBuffers(source_, static_cast<ALsizei>(kBuffers), buffers_.data());
    alSourcePlay(source_);
    // Started last, when the queue is full and the members Run uses are ready.
    thread_ = std::thread([this] { Run(); });
}

OpenAlStream::~OpenAlStream() {
    running_ = false;
    thread_.join();
    // Logged here, on the main thread, once the stream thread has ended.
    char line[160];
    std::snprintf(line, sizeof line, "Music stream thread: %.1f ms of CPU over %.1f s (%.3f%% of a core)",
                  cpuSeconds_ * 1000.0, wallSeconds_, wallSeconds_ > 0.0 ? 100.0 * cpuSeconds_ / wallSeconds_ : 0.0);
    Log::Info(line);
    alSourceStop(source_);
    // Detaches the queue, because OpenAL refuses to delete a buffer that a source still holds.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(kBuffers), buffers_.data());
}

void OpenAlStream::SetGain(float gain) { alSourcef(source_, AL_GAIN, gain); }

void OpenAlStream::Run() {
    const auto begun = std::chrono::steady_clock::now();
    while (running_) {
        Refill();
        // Under half a buffer's length: a played buffer is refilled long
        // before the three queued behind it have played too.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    wallSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    cpuSeconds_ = ThreadCpuSeconds();
}

void OpenAlStream::Refill() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        // Hands back the oldest played buffer; queueing it again at the end keeps the sound in
        // order.
        alSourceUnqueueBuffers(source_, 1, &buffer);
        Fill(buffer);
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    ALint state = AL_PLAYING;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // Ran dry (the machine stalled longer than the queue): go on.
    if (state != AL_PLAYING && processed > 0) alSourcePlay(source_);
}

void OpenAlStream::Fill(ALuint buffer) {
    // block_ and pcm_ are scratch space reused by each fill; alBufferData copies the samples out
    // before the next one. Clamping first keeps loud input from wrapping round in 16 bits: 1.7
    // becomes 32767 and -1.0 becomes -32767.
    stream_->Render(block_);
    std::transform(block_.begin(), block_.end(), pcm_.begin(),
                   [](float s) { return static_cast<short>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
    alBufferData(buffer, AL_FORMAT_MONO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(short)),
                 stream_->sampleRate());
}

}  // namespace eng
