#pragma once

#include "engine/core/Object.h"

namespace eng {

// A weak reference to an engine object: reads as none once the object is
// destroyed, so a routine, tween or scene reference that outlives its target
// fails cleanly instead of touching freed memory.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT: implicit by design

    T* get() const { return static_cast<T*>(Object::Find(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

}  // namespace eng
