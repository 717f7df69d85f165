// Column-major 4x4 matrix (m[col*4 + row]), laid out as OpenGL expects.
#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero() {
        Matrix4x4 r;
        for (float& v : r.m) v = 0.0f;
        return r;
    }

    float& operator()(int row, int col) { return m[col * 4 + row]; }
    float operator()(int row, int col) const { return m[col * 4 + row]; }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    Vector3 MultiplyPoint(Vector3 p) const;   // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const; // affine only
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);
    // Right-handed view space looking down -z, clip z in [-1, 1] (OpenGL).
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
};

} // namespace engine
