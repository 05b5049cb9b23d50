#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class CanvasGroup;
class WebRequest;
}  // namespace eng

// Answers whether the probe address can be fetched, before the start-up
// tries the online services, and animates the start-up canvas's feedback
// images: 0 no connection or a failed consent or advertising step, 1 the
// pulse while the services work, 2 every step succeeded, 3 sign-in failed.
class InternetChecker : public eng::Component {
public:
    static constexpr const char* kDefaultProbeUrl = "https://www.debian.org/";

    std::vector<eng::Handle<eng::CanvasGroup>> canvasGroup;
    std::string probeUrl = kDefaultProbeUrl;
    // No request at all: the answer is "no connection" (--offline).
    bool offline = false;
    // A probe with no answer by then counts as a connection error, so a
    // silent network cannot hold the start-up for ever.
    double timeoutSeconds = 10.0;

    int currentAnimationCoroutine = 0;
    bool isInfiniteAnimationRunning = false;

    // Resumes in a later frame with the answer, logging "Conectado a
    // Internet" or "No hay conexión a Internet".
    eng::Task<bool> isInternetConnected();

    void StartImageAnimation(int uiImageComponentValue);
    void StartInfiniteImageAnimation(int uiImageComponentValue);
    void StopImageAnimation();

private:
    static bool Connected(const eng::WebRequest& request);
    eng::CanvasGroup* Image(int index) const;
    eng::Routine Flash(eng::Handle<eng::CanvasGroup> image);
    eng::Routine Pulse(eng::Handle<eng::CanvasGroup> image);
};
