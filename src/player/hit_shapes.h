// The shape tests of the heroine's hit tests and of her shots: a round point
// against a convex quad, an enemy body or a bullet against the ship's hit box.
// Each returns 0 when the shapes touch and 1 when they are apart.
#pragma once

#include "render/quad.h"

class EnemyBullet;
class EnemyTask;
class LMD;
class PlayerDate;

// Point (px, py) with radius r against the convex quad (corners top-left,
// top-right, bottom-right, bottom-left): it touches when it comes closer than
// r to an edge between that edge's ends, closer than r to a corner, or lies
// inside. A zero-length edge touches nothing, and inside means strictly inside
// at least one edge, so a quad shrunk to a point or a line takes no hit from
// far away.
int TestPointQuadHit(float px, float py, float r, const QuadCorners& quad);
int TestPointQuadHit(float px, float py, float r, const QuadStore& quad);

// An enemy body against the ship (its position as the point, hitHalfSize as
// radius): a turned quad by the point test alone; otherwise the hit quad must
// be on screen and reach the hit box, then a round body by the distance of
// the centres, any other by the point test.
int TestEnemyBodyHit(const EnemyTask& enemy, const PlayerDate& player);

// A bullet's box (centre and hit half sizes) against the hit box, then the
// distance of the centres against hitHalfSize + the bullet's half width.
int TestBulletHit(const EnemyBullet& bullet, const PlayerDate& player);

// A pillar strike: the hit box must reach the strike's hit box, and the hit
// centre lie within hitHalfSize + the strike's radius of its point.
int TestLmdHit(const LMD& strike, const PlayerDate& player);

// The hit quad lies (partly) on the 640 x 480 screen.
bool QuadOnScreen(const QuadStore& quad);

// A corner of `quad` lies inside the convex `area` or on its edges (corners
// top-left, top-right, bottom-right, bottom-left, clockwise on screen).
bool AnyCornerInside(const QuadStore& quad, const QuadStore& area);
// An edge of `a` crosses an edge of `b` (both segment parameters in 0..1;
// parallel edges never cross); the first crossing found, when asked for.
bool EdgesCross(const QuadStore& a, const QuadStore& b, QuadPoint* crossing = nullptr);
