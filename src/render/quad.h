// The corner record through which draw code describes a quad: four pointers to
// {x, y} corners in the order top-left, top-right, bottom-right, bottom-left.
#pragma once

struct QuadPoint {
  float x;
  float y;
};

struct QuadCorners {
  QuadPoint* corners[4];
};

// The upright rectangle from (left, top) to (right, bottom), corners in the order above.
inline void SetRectCorners(QuadCorners* quad, float left, float top, float right, float bottom) {
  *quad->corners[0] = {left, top};
  *quad->corners[1] = {right, top};
  *quad->corners[2] = {right, bottom};
  *quad->corners[3] = {left, bottom};
}

// The upright rectangle of half sizes (halfWidth, halfHeight) around (cx, cy).
inline void SetCentredCorners(QuadCorners* quad, float cx, float cy, float halfWidth, float halfHeight) {
  SetRectCorners(quad, cx - halfWidth, cy - halfHeight, cx + halfWidth, cy + halfHeight);
}

// Corners held in place, with the record pointing at them. Game objects keep
// theirs inside their pool slot, so making an object allocates nothing.
struct QuadStore {
  QuadPoint points[4] = {};
  QuadCorners quad{};

  QuadStore() { Bind(); }
  QuadStore(const QuadStore& other) : points{other.points[0], other.points[1], other.points[2], other.points[3]} {
    Bind();
  }
  QuadStore& operator=(const QuadStore& other) {
    for (int i = 0; i < 4; ++i) points[i] = other.points[i];
    Bind();
    return *this;
  }
  void Bind() {
    for (int i = 0; i < 4; ++i) quad.corners[i] = &points[i];
  }
  QuadCorners* Get() { return &quad; }
};
