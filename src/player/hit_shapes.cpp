/*
 * Decides by plain geometry whether shapes on the screen touch. The four-edge point test is the
 * base: the enemy test ends in it for turned and for non-round bodies, while round bodies, bullets
 * and strikes end in a distance between centres. The object tests read the player's position, hit
 * box, hit centre and half size as they stand, so these must be up to date before the call. No
 * state is kept and neither object is changed. The int tests give 0 for a hit but the bool helpers
 * give true, so the two kinds can't be swapped in a condition.
 */
#include "player/hit_shapes.h"

#include <cmath>

#include "boss/lmd.h"
#include "enemy/enemy_bullet.h"
#include "enemy/enemy_task.h"
#include "player/player_record.h"

namespace {
constexpr float kTurnedRadius = 0.5f;  // a spriteRadius above this turns the enemy's quads
// An enemy with this classMode is tested as a circle of radius hitHalfWidth.
constexpr int kRoundBody = 1;

float Distance(float ax, float ay, float bx, float by) {
  const float dx = ax - bx;
  const float dy = ay - by;
  return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

int TestPointQuadHit(float px, float py, float r, const QuadCorners& quad) {
  bool strictlyInsideOne = false;
  bool outside = false;
  for (int i = 0; i < 4; ++i) {
    const QuadPoint& a = *quad.corners[i];
    const QuadPoint& b = *quad.corners[(i + 1) % 4];
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    const float vx = px - a.x;
    const float vy = py - a.y;
    const float wx = px - b.x;
    const float wy = py - b.y;
    const float length = std::sqrt(ex * ex + ey * ey);
    if (length > 0.0f) {
      // The cross product over the edge length is the distance to the edge's endless line. The
      // comparison is strict, so a point exactly r away does not touch this edge.
      if (std::fabs(ex * vy - ey * vx) / length < r) {
        // Negative when the point projects between the ends. On an edge from (0,0) to (10,0), x =
        // 4 gives -60 * 40, below zero, and x = 12 gives 20 * 120, above zero; past an end only
        // the corner distances can still hit.
        const float along = (wx * ex + wy * ey) * (vx * ex + vy * ey);
        if (along <= 0.0f || std::sqrt(vx * vx + vy * vy) < r || std::sqrt(wx * wx + wy * wy) < r) return 0;
      }
    }
    // With y growing downwards and the corners in clockwise order, inside is negative. For a top
    // edge running right, a point below it has vy > 0 and so side < 0.
    const float side = ey * vx - ex * vy;
    if (side > 0.0f) outside = true;
    if (side < 0.0f) strictlyInsideOne = true;
  }
  return !outside && strictlyInsideOne ? 0 : 1;
}

int TestPointQuadHit(float px, float py, float r, const QuadStore& quad) {
  // The corner-pointer form is taken from a local copy, as the parameter is const.
  QuadStore bound(quad);
  return TestPointQuadHit(px, py, r, *bound.Get());
}

bool QuadOnScreen(const QuadStore& quad) {
  const QuadPoint* c = quad.points;
  // Each side is read from a single corner, so the answer holds for an upright quad with its
  // corners in order.
  return c[0].x < 639.0f && c[1].x > 0.0f && c[1].y < 479.0f && c[2].y > 0.0f;
}

bool AnyCornerInside(const QuadStore& quad, const QuadStore& area) {
  // Only the corners of `quad` are tried: an `area` lying wholly within `quad` gives false here.
  for (const QuadPoint& p : quad.points) {
    bool inside = true;
    for (int i = 0; i < 4 && inside; ++i) {
      const QuadPoint& a = area.points[i];
      const QuadPoint& b = area.points[(i + 1) % 4];
      inside = (b.y - a.y) * (p.x - a.x) - (b.x - a.x) * (p.y - a.y) <= 0.0f;
    }
    if (inside) return true;
  }
  return false;
}

bool EdgesCross(const QuadStore& a, const QuadStore& b, QuadPoint* crossing) {
  for (int i = 0; i < 4; ++i) {
    const QuadPoint& p = a.points[i];
    const QuadPoint& p2 = a.points[(i + 1) % 4];
    const float rx = p2.x - p.x;
    const float ry = p2.y - p.y;
    for (int j = 0; j < 4; ++j) {
      const QuadPoint& q = b.points[j];
      const QuadPoint& q2 = b.points[(j + 1) % 4];
      const float sx = q2.x - q.x;
      const float sy = q2.y - q.y;
      const float denominator = rx * sy - ry * sx;
      // Parallel edges and zero-length ones have no single crossing point, and dividing by zero
      // must be avoided.
      if (denominator == 0.0f) continue;
      const float qx = q.x - p.x;
      const float qy = q.y - p.y;
      // Solves p + t * r = q + u * s. For (0,0)-(10,0) against (4,-2)-(4,2) the denominator is 40,
      // t = 16 / 40 = 0.4 and u = 20 / 40 = 0.5, so the crossing is (4,0).
      const float t = (qx * sy - qy * sx) / denominator;
      const float u = (qx * ry - qy * rx) / denominator;
      if (t >= 0.0f && t <= 1.0f && u >= 0.0f && u <= 1.0f) {
        if (crossing != nullptr) *crossing = {p.x + t * rx, p.y + t * ry};
        return true;
      }
    }
  }
  return false;
}

int TestEnemyBodyHit(const EnemyTask& enemy, const PlayerDate& player) {
  const float px = player.position->x;
  const float py = player.position->y;
  const float r = player.hitHalfSize;
  // This comes before the screen and box checks because those read sides from single corners,
  // which a turned quad does not allow.
  if (enemy.spriteRadius > kTurnedRadius) return TestPointQuadHit(px, py, r, enemy.hitQuad);
  if (!QuadOnScreen(enemy.hitQuad)) return 1;
  const QuadPoint* c = enemy.hitQuad.points;
  const float* box = player.hitBox;
  if (!(c[1].x >= box[0] && c[0].x <= box[1] && c[0].y <= box[2] && c[3].y >= box[3])) return 1;
  if (enemy.classMode == kRoundBody) {
    const QuadPoint& centre = *player.hitCentre;
    return Distance(centre.x, centre.y, enemy.hitCentre.x, enemy.hitCentre.y) <= r + enemy.hitHalfWidth ? 0 : 1;
  }
  return TestPointQuadHit(px, py, r, enemy.hitQuad);
}

int TestBulletHit(const EnemyBullet& bullet, const PlayerDate& player) {
  const float bx = bullet.x;
  const float by = bullet.y;
  const float hw = bullet.hitHalfWidth;
  const float hh = bullet.hitHalfHeight;
  const float* box = player.hitBox;
  if (!(box[0] <= bx + hw && bx - hw <= box[1] && by - hh <= box[2] && by + hh >= box[3])) return 1;
  const QuadPoint& centre = *player.hitCentre;
  // The half width alone serves as the radius; the half height counts only in the box check above.
  // Half sizes of 4 and 6 touch up to a distance of 10, inclusive.
  return Distance(centre.x, centre.y, bx, by) <= player.hitHalfSize + hw ? 0 : 1;
}

int TestLmdHit(const LMD& strike, const PlayerDate& player) {
  const QuadPoint* c = strike.hitBox.points;
  const float* box = player.hitBox;
  if (!(box[0] <= c[1].x && box[1] >= c[0].x && box[2] <= c[2].y && box[3] >= c[0].y)) return 1;
  const QuadPoint& centre = *player.hitCentre;
  return Distance(centre.x, centre.y, strike.strikePoint.x, strike.strikePoint.y) <= player.hitHalfSize + strike.hitRadius
             ? 0
             : 1;
}
