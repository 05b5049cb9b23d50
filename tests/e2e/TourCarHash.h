#pragma once

// The car's state hash at the end of the shipped tour (seed 1, 36 s). It
// pins the whole simulation down: physics, car feel, arena, input timing.
// Every build must end on it: the test build and the packaged one, GCC's
// and Clang's. A change that moves the car on purpose changes it; the
// failure prints the new value to paste here.
constexpr const char* kTourCarHash = "99ed857ada9d4d38";
