#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

// A multicast notification. Subscribing and unsubscribing replace the
// subscriber list as a whole, so a handler may subscribe or unsubscribe
// (itself or others) while the event is being raised: the running raise
// goes on over the list it started with.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int Subscribe(Handler handler) {
        auto next = std::make_shared<List>(*list_);
        next->push_back({nextId_, std::move(handler)});
        list_ = std::move(next);
        return nextId_++;
    }

    void Unsubscribe(int id) {
        auto next = std::make_shared<List>();
        for (const Entry& e : *list_)
            if (e.id != id) next->push_back(e);
        list_ = std::move(next);
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        for (const Entry& e : *snapshot) e.handler(args...);
    }

    bool empty() const { return list_->empty(); }
    std::size_t size() const { return list_->size(); }
    void Clear() { list_ = std::make_shared<List>(); }

private:
    struct Entry {
        int id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> list_ = std::make_shared<List>();
    int nextId_ = 1;
};

}  // namespace eng
