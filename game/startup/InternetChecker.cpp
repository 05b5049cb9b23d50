/*
 * Probes the network with a web request and animates the feedback images. StartImageAnimation
 * clears what is running and flashes one image, while StartInfiniteImageAnimation keeps one
 * pulsing. Both record their routine in currentAnimationCoroutine, where 0 means none.
 * StopImageAnimation cancels that routine and fades the linked images out itself, since a
 * cancelled routine no longer can.
 */
#include "game/startup/InternetChecker.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/WebRequestService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace {

constexpr float kQuickFade = 0.1f;
constexpr float kFlashHold = 2.0f;
constexpr float kFlashFadeOut = 1.0f;
constexpr float kPulseHalf = 0.5f;
constexpr float kPulseLow = 0.8f;

}  // namespace

eng::Task<bool> InternetChecker::isInternetConnected() {
    bool connected = false;
    if (!offline) {
        auto& service = eng::WebRequestService::Of(world());
        // This local lives as long as the suspended task, so it keeps the request alive across the
        // frames waited below.
        std::shared_ptr<eng::WebRequest> request = service.Get(probeUrl, timeoutSeconds);
        while (!request->done()) co_await eng::NextFrame{};
        connected = Connected(*request);
        if (!connected) eng::Log::Info("Probe " + eng::WebRequestService::Redacted(probeUrl) + ": " + request->error);
    }
    eng::Log::Info(connected ? "Conectado a Internet" : "No hay conexión a Internet");
    co_return connected;
}

// A body that arrived but could not be taken in still proves the line.
bool InternetChecker::Connected(const eng::WebRequest& request) {
    using Result = eng::WebRequest::Result;
    // A protocol error counts as no connection too, so the probe address has to answer properly
    // and not merely be reachable.
    return request.result != Result::ConnectionError && request.result != Result::ProtocolError;
}

// Null means an index outside the list or an entry without a live image, so callers test the
// result. With four entries, 3 is accepted and 4 is not.
eng::CanvasGroup* InternetChecker::Image(int index) const {
    const bool listed = index >= 0 && static_cast<std::size_t>(index) < canvasGroup.size();
    if (!BF_ASSERT(listed, "InternetChecker: no feedback image " + std::to_string(index))) return nullptr;
    eng::CanvasGroup* image = canvasGroup[static_cast<std::size_t>(index)].get();
    BF_ASSERT(image, "InternetChecker: feedback image " + std::to_string(index) + " is not linked");
    return image;
}

void InternetChecker::StartImageAnimation(int uiImageComponentValue) {
    eng::CanvasGroup* image = Image(uiImageComponentValue);
    if (!image) return;
    // The image is looked up first, so a bad index leaves the running animation alone. Stopping
    // has to precede the new routine, or it would cancel the flash just started.
    StopImageAnimation();
    currentAnimationCoroutine = StartCoroutine(Flash(eng::Handle<eng::CanvasGroup>(image)));
}

void InternetChecker::StartInfiniteImageAnimation(int uiImageComponentValue) {
    eng::Log::Info("StartInfiniteImageAnimation");
    eng::CanvasGroup* image = Image(uiImageComponentValue);
    if (!image) return;
    // Set before the routine starts, because Pulse tests the flag first and would otherwise end at
    // once.
    isInfiniteAnimationRunning = true;
    currentAnimationCoroutine = StartCoroutine(Pulse(eng::Handle<eng::CanvasGroup>(image)));
}

void InternetChecker::StopImageAnimation() {
    eng::Log::Info("StopImageAnimation init");
    if (currentAnimationCoroutine) {
        eng::Log::Info("StopImageAnimation current coroutine: Routine " + std::to_string(currentAnimationCoroutine));
        StopCoroutine(currentAnimationCoroutine);
        currentAnimationCoroutine = 0;
    }
    isInfiniteAnimationRunning = false;
    for (const auto& handle : canvasGroup) {
        eng::CanvasGroup* image = handle.get();
        if (!image) continue;
        // Removes the image's running tween, so that an older fade does not compete with the
        // fade-out below.
        eng::Tweens::Kill(*image);
        eng::Log::Info("Canvas group to fade out: " + image->gameObject().name());
        eng::Tweens::Fade(*image, 0.0f, kQuickFade);
    }
}

eng::Routine InternetChecker::Flash(eng::Handle<eng::CanvasGroup> image) {
    eng::Tweens::Fade(*image, 1.0f, kQuickFade);
    // The hold includes the 0.1 second fade-in, so the image is gone about 3 seconds after the
    // start: 2 of hold and 1 of fade-out.
    co_await eng::WaitForSeconds{kFlashHold};
    if (eng::CanvasGroup* group = image.get()) eng::Tweens::Fade(*group, 0.0f, kFlashFadeOut);
    // Forgets the finished routine, so a later stop does not try to cancel it.
    currentAnimationCoroutine = 0;
}

eng::Routine InternetChecker::Pulse(eng::Handle<eng::CanvasGroup> image) {
    // One round lasts a second, half up to full and half down to 0.8. The flag is read only once
    // per round, which is why StopImageAnimation cancels the routine as well. The image is checked
    // after each wait because it may have been destroyed meanwhile.
    while (isInfiniteAnimationRunning && image) {
        eng::Tweens::Fade(*image, 1.0f, kPulseHalf);
        co_await eng::WaitForSeconds{kPulseHalf};
        if (!image) break;
        eng::Tweens::Fade(*image, kPulseLow, kPulseHalf);
        co_await eng::WaitForSeconds{kPulseHalf};
    }
}
