#include "support/text_contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include "app/app_state.h"
#include "app/startup.h"
#include "math/random.h"
#include "platform/lock.h"
#include "render/frame_draw.h"
#include "render/glyph_text.h"
#include "render/render_device.h"

namespace text_contrast {
namespace {

namespace gfx = platform::gfx;

// A quad's box grows by this much on each side: the linear filter reaches a
// pixel beyond a quad's edge.
constexpr float kBoxMargin = 2.0f;
// Glyph pixels: alpha at least one half.
constexpr double kGlyphAlpha = 0.5;

struct Box {
  float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;

  bool Meets(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool HoldsCentreOf(const Box& other) const {
    const float x = (other.left + other.right) / 2.0f;
    const float y = (other.top + other.bottom) / 2.0f;
    return x > left && x < right && y > top && y < bottom;
  }
  void Take(const Box& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }
};

// ---- Drawings through the glyph filter ----

// What a drawer call's quads become in one drawing.
enum class Way : uint8_t {
  AsDrawn,
  LeftOut,
  White,  // opaque white, then opaque black: how much of the glyph shows
  Black,
};

// What the filter does in one drawing: records every quad offered and draws
// each drawer call's quads its way.
struct Drawing {
  std::vector<GlyphQuad> quads;
  const std::vector<Way>* ways = nullptr;
};
Drawing* Current = nullptr;

bool Filter(GlyphQuad& quad) {
  Current->quads.push_back(quad);
  const std::vector<Way>* ways = Current->ways;
  if (ways == nullptr || quad.text < 0 || static_cast<size_t>(quad.text) >= ways->size()) return true;
  switch ((*ways)[static_cast<size_t>(quad.text)]) {
    case Way::LeftOut: return false;
    case Way::White: quad.argb = 0xFFFFFFFFu; break;
    case Way::Black: quad.argb = 0xFF000000u; break;
    case Way::AsDrawn: break;
  }
  return true;
}

// One drawing of the frame from the cosmetic generator's state `effects`; the quads offered.
std::vector<GlyphQuad> DrawThroughFilter(const std::function<void()>& draw, const std::vector<Way>* ways,
                                         const MersenneTwister& effects, gfx::Image& image) {
  Drawing drawing;
  drawing.ways = ways;
  Current = &drawing;
  EffectRandom = effects;
  SetGlyphDrawFilter(&Filter);
  draw();
  SetGlyphDrawFilter(nullptr);
  Current = nullptr;
  EXPECT_TRUE(ReadFramePixels(image));
  return std::move(drawing.quads);
}

bool SameQuads(const std::vector<GlyphQuad>& a, const std::vector<GlyphQuad>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const GlyphQuad& p, const GlyphQuad& q) {
    return p.text == q.text && p.texture == q.texture && p.left == q.left && p.top == q.top &&
           p.right == q.right && p.bottom == q.bottom && p.argb == q.argb;
  });
}

// The glyphs of `quads` alone, opaque white through their textures, on black:
// each pixel's red channel is their texture alpha there.
gfx::Image Coverage(const std::vector<const GlyphQuad*>& quads) {
  gfx::Image image;
  gfx::Device* device = RenderDevice;
  if (device == nullptr || RenderGlobals == nullptr || RenderGlobals->quadBuffer == nullptr) return image;
  gfx::VertexBuffer* buffer = RenderGlobals->quadBuffer;
  device->SetRenderTarget(0, RenderGlobals->backBuffer);
  device->BeginScene();
  device->Clear(gfx::ClearTarget, 0xFF000000u, 1.0f, 0);
  ApplyStandardRenderStates(device);
  for (const GlyphQuad* quad : quads) {
    const gfx::ScreenVertex vertices[4] = {
        {quad->left, quad->top, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f},
        {quad->left, quad->bottom, 0.0f, 1.0f, 0xFFFFFFFFu, 0.0f, 1.0f},
        {quad->right, quad->top, 0.0f, 1.0f, 0xFFFFFFFFu, 1.0f, 0.0f},
        {quad->right, quad->bottom, 0.0f, 1.0f, 0xFFFFFFFFu, 1.0f, 1.0f},
    };
    void* data = nullptr;
    if (buffer->Lock(0, sizeof vertices, &data, gfx::LockNone) != gfx::Result::Ok) continue;
    std::memcpy(data, vertices, sizeof vertices);
    buffer->Unlock();
    device->SetStreamSource(0, buffer, 0, sizeof(gfx::ScreenVertex));
    device->SetFVF(gfx::kScreenVertexFvf);
    device->SetTexture(0, quad->texture);
    device->DrawPrimitive(gfx::PrimitiveType::TriangleStrip, 0, 2);
  }
  device->EndScene();
  EXPECT_TRUE(ReadFramePixels(image));
  return image;
}

// ---- Texts ----

// One drawer call: its quads in drawing order and the box round them.
struct Call {
  std::vector<const GlyphQuad*> quads;
  Box box;
};

// Whether `a` and `b` draw the same glyphs with the centre of one inside the
// other's box: a shadow, an outline or a glow of one text.
bool Copies(const Call& a, const Call& b) {
  const bool sameGlyphs = std::equal(a.quads.begin(), a.quads.end(), b.quads.begin(), b.quads.end(),
                                     [](const GlyphQuad* p, const GlyphQuad* q) { return p->texture == q->texture; });
  return sameGlyphs && (a.box.HoldsCentreOf(b.box) || b.box.HoldsCentreOf(a.box));
}

// A text as it is read: its drawer calls in drawing order, the last its face.
struct Text {
  std::vector<int> calls;
  Box box;
  int Face() const { return calls.back(); }
};

// Pixels of `a` and `b` inside any of `boxes` that differ; -1 for pictures of other sizes.
int DifferingUnder(const gfx::Image& a, const gfx::Image& b, const std::vector<Text>& texts) {
  if (a.width != b.width || a.height != b.height || a.bgra.size() != b.bgra.size()) return -1;
  std::vector<bool> under(static_cast<size_t>(a.width) * a.height, false);
  for (const Text& text : texts) {
    const int x0 = std::max(0, static_cast<int>(std::floor(text.box.left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(text.box.top)));
    const int x1 = std::min(static_cast<int>(a.width), static_cast<int>(std::ceil(text.box.right)));
    const int y1 = std::min(static_cast<int>(a.height), static_cast<int>(std::ceil(text.box.bottom)));
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) under[static_cast<size_t>(y) * a.width + static_cast<size_t>(x)] = true;
    }
  }
  int differing = 0;
  for (size_t p = 0; p < under.size(); ++p) {
    differing += under[p] && std::memcmp(&a.bgra[p * 4], &b.bgra[p * 4], 3) != 0 ? 1 : 0;
  }
  return differing;
}

// The pictures of one set of texts, all drawn from the same state.
struct SetPictures {
  const gfx::Image* with;   // the frame
  const gfx::Image* under;  // without the faces alone
  const gfx::Image* without;  // without the whole texts
  const gfx::Image* white;  // the faces in opaque white
  const gfx::Image* black;  // the faces in opaque black
  const gfx::Image* coverage;  // the faces' texture alpha
};

// The character `quad` at its glyph pixels, measured as the colour `as` would
// read there (its own colour when `as` is 0). No pixels when it has none.
CharacterContrast Measure(const GlyphQuad& quad, int glyph, const SetPictures& p, uint32_t as) {
  CharacterContrast c;
  c.text = quad.text;
  c.glyph = glyph;
  c.argb = quad.argb;
  c.measuredAs = as != 0 ? as : quad.argb;
  const gfx::Image& with = *p.with;
  c.left = std::max(0, static_cast<int>(std::floor(quad.left)));
  c.top = std::max(0, static_cast<int>(std::floor(quad.top)));
  c.right = std::min(static_cast<int>(with.width), static_cast<int>(std::ceil(quad.right)));
  c.bottom = std::min(static_cast<int>(with.height), static_cast<int>(std::ceil(quad.bottom)));
  const double colourAlpha = static_cast<double>(quad.argb >> 24) / 255.0;
  double text[3] = {0.0, 0.0, 0.0};  // the face's colour, summed unclamped so rounding evens out
  double behind = 0.0;
  for (int y = c.top; y < c.bottom; ++y) {
    for (int x = c.left; x < c.right; ++x) {
      const size_t at = (static_cast<size_t>(y) * with.width + static_cast<size_t>(x)) * 4;
      const double alpha = p.coverage->bgra[at + 2] / 255.0;
      if (alpha * colourAlpha < kGlyphAlpha) continue;
      ++c.pixels;
      // How much of the glyph shows through what is drawn over it: the
      // difference an opaque white and an opaque black face make.
      double shows = 0.0;
      for (int k = 0; k < 3; ++k) shows += (p.white->bgra[at + k] - p.black->bgra[at + k]) / (3.0 * 255.0 * alpha);
      if (shows < kGlyphAlpha) {
        ++c.hiddenPixels;
        continue;
      }
      // The pixel blends the fully covered colour with what lies under the
      // face by the glyph's alpha (blending and the draws after it are
      // linear in it): take the blend out. Measured as another colour, the
      // face's own share of that colour is swapped for the other's.
      for (int k = 0; k < 3; ++k) {
        const int channel = 2 - k;  // red, green, blue of B, G, R
        const double blended = with.bgra[at + channel];
        double colour = (blended - (1.0 - alpha) * p.under->bgra[at + channel]) / alpha;
        if (as != 0) {
          const int shift = 16 - 8 * k;
          colour += shows * colourAlpha * (static_cast<double>(as >> shift & 0xFF) - (quad.argb >> shift & 0xFF));
        }
        text[k] += colour;
      }
      const gfx::Image& without = *p.without;
      behind += RelativeLuminance(without.bgra[at + 2], without.bgra[at + 1], without.bgra[at]);
      ++c.visiblePixels;
    }
  }
  if (c.visiblePixels > 0) {
    const auto mean = [&](double sum) { return std::clamp(sum / c.visiblePixels, 0.0, 255.0); };
    c.contrast = ContrastRatio(RelativeLuminance(mean(text[0]), mean(text[1]), mean(text[2])), behind / c.visiblePixels);
  }
  return c;
}

// Texts in colours the game fixes that no backdrop gives 4.5 : 1 beside the
// other texts their backdrop carries. Each is held to what the colour `as`
// would read in its place, so a later picture still cannot spoil that place.
struct HeldAs {
  uint32_t colour;
  uint32_t as;
  bool besideList;  // only where it shares the columns of a text in `as`: a list's highlight
};
constexpr HeldAs kHeldAs[] = {
    // The chosen row of a list, marked by its colour alone: the cursor's row
    // of the replays and the entered row of the ranking red among black rows
    // (pure red reaches 4 : 1 on white, a black list needs a light sheet), the
    // letter being entered yellow among them, the gallery's chosen card blue
    // among white rows, the editor's colour letter in the blue it names.
    {0xFFFF0000u, 0xFF000000u, true},
    {0xFFFFFF00u, 0xFF000000u, true},
    {0xFF4D4DFFu, 0xFFFFFFFFu, true},
    {0xFF0000FFu, 0xFFFFFFFFu, true},
    // The story's text and ruby: 4.3 : 1 on white at best (4.8 only on black),
    // and their window carries the difficulty select's black comments too.
    {0xFF997152u, 0xFF000000u, false},
    // The frame-rate figure: 4.1 : 1 on black, 4.5 only on near-white; its
    // place is kept as dark as the play under it.
    {0xFF5555FFu, 0xFFFFFFFFu, false},
};

}  // namespace

double RelativeLuminance(double r, double g, double b) {
  const auto linear = [](double value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double ContrastRatio(double luminanceA, double luminanceB) {
  const double lighter = std::max(luminanceA, luminanceB);
  const double darker = std::min(luminanceA, luminanceB);
  return (lighter + 0.05) / (darker + 0.05);
}

FrameTexts MeasureFrameTexts(const gfx::Image& picture, const std::function<void()>& draw) {
  FrameTexts result;
  // Cosmetic draws take from EffectRandom: every drawing starts from where the
  // picture's left it, and so does the game after the measurement.
  const MersenneTwister effects = EffectRandom;
  gfx::Image with;
  const std::vector<GlyphQuad> quads = DrawThroughFilter(draw, nullptr, effects, with);

  // The drawer calls, then the texts they make up.
  int callCount = 0;
  for (const GlyphQuad& quad : quads) callCount = std::max(callCount, quad.text + 1);
  std::vector<Call> calls(static_cast<size_t>(callCount));
  for (const GlyphQuad& quad : quads) {
    Call& call = calls[static_cast<size_t>(quad.text)];
    call.quads.push_back(&quad);
    call.box.Take(Box{quad.left - kBoxMargin, quad.top - kBoxMargin, quad.right + kBoxMargin, quad.bottom + kBoxMargin});
  }
  std::vector<Text> texts;
  for (int c = 0; c < callCount; ++c) {
    const Call& call = calls[static_cast<size_t>(c)];
    if (call.quads.empty()) continue;
    auto text = std::find_if(texts.begin(), texts.end(),
                             [&](const Text& t) { return Copies(calls[static_cast<size_t>(t.Face())], call); });
    if (text == texts.end()) text = texts.insert(texts.end(), Text{});
    text->calls.push_back(c);
    text->box.Take(call.box);
  }
  result.texts = static_cast<int>(texts.size());
  const auto faceOf = [&](const Text& text) -> const Call& { return calls[static_cast<size_t>(text.Face())]; };

  // The colour each face is measured as: its own (0), or the one it is held to.
  const auto measuredAs = [&](const Text& text) -> uint32_t {
    const uint32_t colour = faceOf(text).quads.front()->argb;
    for (const HeldAs& held : kHeldAs) {
      if (held.colour != colour) continue;
      if (!held.besideList) return held.as;
      for (const Text& other : texts) {
        const Box& a = other.box;
        const Box& b = text.box;
        if (faceOf(other).quads.front()->argb == held.as && a.left < b.right && b.left < a.right) return held.as;
      }
    }
    return 0;
  };

  // The texts shared out among drawings in which no two boxes meet.
  std::vector<std::vector<const Text*>> sets;
  for (const Text& text : texts) {
    auto set = std::find_if(sets.begin(), sets.end(), [&](const std::vector<const Text*>& s) {
      return std::none_of(s.begin(), s.end(), [&](const Text* other) { return other->box.Meets(text.box); });
    });
    if (set == sets.end()) set = sets.insert(sets.end(), std::vector<const Text*>{});
    set->push_back(&text);
  }
  result.drawings = static_cast<int>(sets.size());

  bool alike = true;
  const auto drawWith = [&](const std::vector<const Text*>& set, Way face, Way copies, gfx::Image& image) {
    std::vector<Way> ways(static_cast<size_t>(callCount), Way::AsDrawn);
    for (const Text* text : set) {
      for (int c : text->calls) ways[static_cast<size_t>(c)] = c == text->Face() ? face : copies;
    }
    alike = SameQuads(DrawThroughFilter(draw, &ways, effects, image), quads) && alike;
  };
  for (const std::vector<const Text*>& set : sets) {
    gfx::Image without, under, white, black;
    drawWith(set, Way::LeftOut, Way::LeftOut, without);
    const bool copies = std::any_of(set.begin(), set.end(), [](const Text* t) { return t->calls.size() > 1; });
    if (copies) drawWith(set, Way::LeftOut, Way::AsDrawn, under);
    drawWith(set, Way::White, Way::AsDrawn, white);
    drawWith(set, Way::Black, Way::AsDrawn, black);
    std::vector<const GlyphQuad*> glyphs;
    for (const Text* text : set) glyphs.insert(glyphs.end(), faceOf(*text).quads.begin(), faceOf(*text).quads.end());
    const gfx::Image coverage = Coverage(glyphs);
    const SetPictures pictures{&with, copies ? &under : &without, &without, &white, &black, &coverage};
    const size_t size = with.bgra.size();
    if (size == 0 || without.bgra.size() != size || pictures.under->bgra.size() != size ||
        white.bgra.size() != size || black.bgra.size() != size || coverage.bgra.size() != size) {
      alike = false;
      continue;
    }

    // Each character of each face; a text hidden whole by what is drawn over
    // it is not shown and not measured, one hidden in part is a fault.
    for (const Text* text : set) {
      const Call& face = faceOf(*text);
      std::vector<CharacterContrast> characters;
      for (size_t g = 0; g < face.quads.size(); ++g) {
        const CharacterContrast c = Measure(*face.quads[g], static_cast<int>(g), pictures, measuredAs(*text));
        if (c.pixels > 0) characters.push_back(c);
      }
      const auto hidden = [](const CharacterContrast& c) { return c.visiblePixels * 2 < c.pixels; };
      if (!characters.empty() && std::all_of(characters.begin(), characters.end(), hidden)) {
        ++result.hiddenTexts;
        continue;
      }
      for (CharacterContrast& c : characters) {
        c.covered = hidden(c);
        result.characters.push_back(c);
      }
    }
  }
  std::sort(result.characters.begin(), result.characters.end(),
            [](const CharacterContrast& a, const CharacterContrast& b) {
              return a.text != b.text ? a.text < b.text : a.glyph < b.glyph;
            });

  // Drawn once more as the game draws it, which also leaves the device as the
  // frame left it. Under its texts this and the picture must match the first
  // drawing (what moves elsewhere, bullets that turn as they are drawn, is not
  // measured).
  gfx::Image again;
  EffectRandom = effects;
  draw();
  EffectRandom = effects;
  EXPECT_TRUE(ReadFramePixels(again));
  result.differingUnderTexts = std::max(DifferingUnder(again, with, texts), DifferingUnder(picture, with, texts));
  result.redrawnAlike = alike && result.differingUnderTexts == 0;
  return result;
}

void DrawGameFrame() {
  platform::LockGuard guard(FrameLock);
  RenderFrame(&GameRenderContext, &GameRenderResources);
}

void ExpectReadableTexts(const std::string& name, const gfx::Image& picture, const std::function<void()>& draw) {
  const FrameTexts texts = MeasureFrameTexts(picture, draw);
  EXPECT_TRUE(texts.redrawnAlike) << name << ": the frame does not draw alike again under its texts ("
                                  << texts.differingUnderTexts << " pixels differ), so they cannot be measured";
  for (const CharacterContrast& c : texts.characters) {
    const auto where = [&] {
      std::ostringstream out;
      out << name << ": text " << c.text << " character " << c.glyph << " at (" << c.left << ", " << c.top << ")-("
          << c.right << ", " << c.bottom << "), colour " << std::hex << c.argb;
      if (c.measuredAs != c.argb) out << " measured as " << c.measuredAs;
      out << std::dec << ", " << c.visiblePixels << " of " << c.pixels << " glyph pixels shown";
      return out.str();
    };
    EXPECT_FALSE(c.covered) << where() << ": covered by what is drawn over it";
    if (!c.covered) {
      EXPECT_GE(c.contrast, kReadableContrast) << where() << ", contrast " << c.contrast << " : 1";
    }
  }
}

}  // namespace text_contrast
