// Corner helpers for turned squares and rectangles, and a cubic Bezier point.
// Corners come in the order top-left, top-right, bottom-right, bottom-left, as a
// QuadCorners record or as eight floats x0, y0 .. x3, y3. Spin angles are floats
// in tenths of a degree; nothing turns while the game is paused.
#pragma once

#include "render/quad.h"

// Steps `*angle` by `step` (stored back), then corners at distance r around (cx, cy).
void RotateSquareCorners(float* angle, float cx, float cy, QuadCorners* quad, float step, float r);
void RotateSquarePoints(float* angle, float cx, float cy, float points[8], float step, float r);

// The same without changing the caller's angle.
void SquareCornersAt(float cx, float cy, QuadCorners* quad, float angle, float step, float r);
void SquarePointsAt(float cx, float cy, float points[8], float angle, float step, float r);

// A rectangle: corners at angle +- w (tenths of a degree) and 180 degrees on;
// w = 450 gives the square.
void RectangleCornersAt(float cx, float cy, QuadCorners* quad, float angle, float step, float r, float w);
void RectanglePointsAt(float cx, float cy, float points[8], float angle, float step, float r, float w);

// The cubic Bezier point at t (not clamped) of P0..P3 given as x, y pairs.
float* BezierPoint(float out[2], const float control[8], float t);

// The step rule the helpers share: add `step` unless paused, wrap once into
// 0..3600, nudge the diagonals 450, 1350, 2250 and 3150 by one.
float StepSpinAngle(float angle, float step);
