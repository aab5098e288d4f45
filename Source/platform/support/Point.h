#pragma once

// A point in a view's or a screen's coordinates; y grows downwards.

class BRect;

class BPoint {
public:
    float x = 0;
    float y = 0;

    constexpr BPoint() = default;
    constexpr BPoint(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }

    constexpr void Set(float x_, float y_)
    {
        x = x_;
        y = y_;
    }
    // Moves the point to the nearest place inside the rectangle.
    void ConstrainTo(const BRect& rect);

    constexpr BPoint operator+(const BPoint& o) const { return { x + o.x, y + o.y }; }
    constexpr BPoint operator-(const BPoint& o) const { return { x - o.x, y - o.y }; }
    constexpr BPoint operator-() const { return { -x, -y }; }
    constexpr BPoint& operator+=(const BPoint& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr BPoint& operator-=(const BPoint& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const BPoint& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const BPoint& o) const { return !(*this == o); }
};

inline constexpr BPoint B_ORIGIN { 0, 0 };
