#pragma once

// A vector of three doubles: a position in metres, a velocity in metres per second, or a
// shift of either. All operations are componentwise.

struct ThreeVector {
    double x = 0;
    double y = 0;
    double z = 0;

    constexpr ThreeVector() = default;
    constexpr ThreeVector(double x_, double y_, double z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }

    constexpr ThreeVector operator*(double s) const { return { x * s, y * s, z * s }; }
    constexpr ThreeVector& operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr ThreeVector operator-() const { return { -x, -y, -z }; }
    constexpr ThreeVector operator-(const ThreeVector& o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr ThreeVector operator+(const ThreeVector& o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr ThreeVector& operator-=(const ThreeVector& o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr ThreeVector& operator+=(const ThreeVector& o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    // A component that is NaN makes two vectors unequal, even to themselves.
    constexpr bool operator==(const ThreeVector& o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(const ThreeVector& o) const { return !(*this == o); }
};

constexpr ThreeVector operator*(double s, const ThreeVector& v)
{
    return v * s;
}
