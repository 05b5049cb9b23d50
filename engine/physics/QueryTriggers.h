#pragma once

namespace eng {

// Whether a raycast or overlap query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

}  // namespace eng
