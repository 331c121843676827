/*
 * Turns a centre, a distance and a spin angle into four screen corners, and evaluates cubic Bezier
 * points. The public helpers pass the angle through StepSpinAngle, build eight floats with
 * SquareCorners or RectangleCorners, and either hand those back or copy them through the pointers
 * of a QuadCorners record. The Rotate pair writes the stepped angle back to the caller, while the
 * At helpers work on a copy.
 */
#include "math/geometry.h"

#include "math/angle_tables.h"
#include "stage/stage_state.h"

namespace {
// One wrap only: 3600 itself stays 3600, as the game stores it.
float WrapOnce(double direction) {
  // The sum arrives as a double and is rounded to float once, here. A single wrap is enough for a
  // sum within one turn of the range: -10 becomes 3590, but 7300 would still be 3700.
  float d = static_cast<float>(direction);
  if (d > 3600.0f) {
    d -= 3600.0f;
  } else if (d < 0.0f) {
    d += 3600.0f;
  }
  return d;
}

// Corner i at direction d: the index is wrapped fully, so a direction of exactly
// 3600 (a rectangle edge, or a stored diagonal used while paused) reads entry 0.
void CornerAt(float cx, float cy, float r, double direction, float& x, float& y) {
  const int index = WrapAngleIndex(WrapOnce(direction));
  x = cx + r * CosTable[index];
  y = cy + r * SinTable[index];
}

// Screen y grows downward, so at angle 0 direction 2250 has negative cosine and sine and gives the
// top-left corner; the other offsets follow clockwise.
void SquareCorners(float a, float cx, float cy, float r, float out[8]) {
  const double offsets[4] = {2250.0, 3150.0, 450.0, 1350.0};
  for (int i = 0; i < 4; ++i) CornerAt(cx, cy, r, static_cast<double>(a) + offsets[i], out[2 * i], out[2 * i + 1]);
}

// With w = 450 and a = 0 the directions are 2250, 3150, 450 and 1350, the same as the square's. A
// smaller w draws the corners toward the axis of the angle.
void RectangleCorners(float a, float cx, float cy, float r, float w, float out[8]) {
  const double da = a;
  const double dw = w;
  const double directions[4] = {da + 1800.0 + dw, da + 3600.0 - dw, da + dw, da + 1800.0 - dw};
  for (int i = 0; i < 4; ++i) CornerAt(cx, cy, r, directions[i], out[2 * i], out[2 * i + 1]);
}

void StoreCorners(const float points[8], QuadCorners* quad) {
  for (int i = 0; i < 4; ++i) {
    quad->corners[i]->x = points[2 * i];
    quad->corners[i]->y = points[2 * i + 1];
  }
}
}  // namespace

float StepSpinAngle(float angle, float step) {
  if (Paused != 0) return angle;
  float a = WrapOnce(static_cast<double>(angle) + static_cast<double>(step));
  // At these angles one corner of the square falls on exactly 3600, which WrapOnce does not wrap:
  // 1350 + 2250, for one. A paused call returns earlier, so it can hand back an unnudged angle.
  if (a == 1350.0f || a == 2250.0f || a == 3150.0f || a == 450.0f) a += 1.0f;
  return a;
}

void RotateSquareCorners(float* angle, float cx, float cy, QuadCorners* quad, float step, float r) {
  *angle = StepSpinAngle(*angle, step);
  float points[8];
  SquareCorners(*angle, cx, cy, r, points);
  StoreCorners(points, quad);
}

void RotateSquarePoints(float* angle, float cx, float cy, float points[8], float step, float r) {
  *angle = StepSpinAngle(*angle, step);
  SquareCorners(*angle, cx, cy, r, points);
}

void SquareCornersAt(float cx, float cy, QuadCorners* quad, float angle, float step, float r) {
  float points[8];
  SquareCorners(StepSpinAngle(angle, step), cx, cy, r, points);
  StoreCorners(points, quad);
}

void SquarePointsAt(float cx, float cy, float points[8], float angle, float step, float r) {
  SquareCorners(StepSpinAngle(angle, step), cx, cy, r, points);
}

void RectangleCornersAt(float cx, float cy, QuadCorners* quad, float angle, float step, float r, float w) {
  float points[8];
  RectangleCorners(StepSpinAngle(angle, step), cx, cy, r, w, points);
  StoreCorners(points, quad);
}

void RectanglePointsAt(float cx, float cy, float points[8], float angle, float step, float r, float w) {
  RectangleCorners(StepSpinAngle(angle, step), cx, cy, r, w, points);
}

// Uses the polynomial form, one axis at a time: t = 0 leaves p0 and at t = 1 the terms cancel to
// p3. For 0, 0, 10, 10 at t = 0.5 it gives 7.5 - 2.5 = 5.
float* BezierPoint(float out[2], const float control[8], float t) {
  for (int axis = 0; axis < 2; ++axis) {
    const float p0 = control[axis];
    const float p1 = control[2 + axis];
    const float p2 = control[4 + axis];
    const float p3 = control[6 + axis];
    const float c1 = 3.0f * p1 - 3.0f * p0;
    const float c2 = 3.0f * p0 - 6.0f * p1 + 3.0f * p2;
    const float c3 = 3.0f * p1 - p0 - 3.0f * p2 + p3;
    out[axis] = p0 + t * c1 + t * t * c2 + t * t * t * c3;
  }
  return out;
}
