// A point or a direction in space.
#pragma once

namespace tarvesk {

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vec3 operator*(double factor) const { return { x * factor, y * factor, z * factor }; }
    constexpr Vec3 operator+(const Vec3& other) const { return { x + other.x, y + other.y, z + other.z }; }
    constexpr Vec3 operator-(const Vec3& other) const { return { x - other.x, y - other.y, z - other.z }; }

    constexpr Vec3& operator*=(double factor) { return *this = *this * factor; }
    constexpr Vec3& operator+=(const Vec3& other) { return *this = *this + other; }
    constexpr Vec3& operator-=(const Vec3& other) { return *this = *this - other; }
};

}
