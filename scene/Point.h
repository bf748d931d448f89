#pragma once

namespace tarvik {

// A position on the client surface, in the scene's units (device pixels divided by the scale).
struct Point {
    int m_x { 0 };
    int m_y { 0 };

    bool operator==(Point const&) const = default;
};

}
