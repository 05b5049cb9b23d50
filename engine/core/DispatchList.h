#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Component;

// Components in creation order, for one of the world's passes over them.
// Removal leaves a null behind, so that a pass in progress (an index loop)
// keeps its place while hooks add and destroy components; Compact drops
// the nulls between passes. Each component keeps its slot in list number
// `which` itself, so removal costs no search.
class DispatchList {
public:
    explicit DispatchList(int which) : which_(which) {}

    void Add(Component& c);
    // Nothing when `c` is not in the list.
    void Remove(Component& c);
    void Compact();

    std::size_t size() const { return items_.size(); }
    Component* operator[](std::size_t i) const { return items_[i]; }
    // With nulls where components left.
    const std::vector<Component*>& items() const { return items_; }

private:
    std::vector<Component*> items_;
    std::size_t removed_ = 0;
    const int which_;
};

}  // namespace eng
