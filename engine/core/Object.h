#pragma once

#include <cstdint>

namespace eng {

// Identity of a live engine object: a slot index and the generation the
// slot had when the object took it. A slot is reused only with a new
// generation, so an id never names a later object by mistake.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of everything that handles can refer to (game objects, components).
// Registering in the slot table is what makes a handle to it readable;
// destruction clears the slot, so every handle to it reads as none.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // The live object with this id, or nullptr.
    static Object* Find(ObjectId id);

private:
    ObjectId id_;
};

}  // namespace eng
