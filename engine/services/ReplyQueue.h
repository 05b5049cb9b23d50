#pragma once

#include <functional>
#include <vector>

namespace eng {

// Replies of a platform service, held until the next frame so that a
// caller never sees its completion run inside its own request. Deliver
// runs the replies queued before it was called; replies queued by them
// wait for the frame after.
class ReplyQueue {
public:
    void Post(std::function<void()> reply) { queued_.push_back(std::move(reply)); }
    void Deliver();
    bool empty() const { return queued_.empty(); }

private:
    std::vector<std::function<void()>> queued_;
};

}  // namespace eng
