// The dialog's window: an SDL window with a gfx device of its own, the
// controls drawn as flat shapes with their captions rasterised once by
// FreeType, and SDL's mouse and keyboard events turned into Form input.
#include "platform/dialog.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/font.h"
#include "platform/gfx.h"
#include "platform/gfx_impl.h"
#include "platform/window.h"
#include "platform/window_internal.h"

namespace platform::dialog {

namespace {

namespace gfx = platform::gfx;

// Input injected through PushEvent, which NextEvent serves in order before it asks SDL for
// anything. The queue belongs to no single dialog: whatever one run leaves unread is the first
// input of the next. Nothing locks it, so pushing and running belong on one thread.
std::deque<Event> g_pushed;

constexpr int kTextHeight = 16;
// Shared by the check box and the radio disc. The tick's offsets in DrawWidget are fixed numbers
// laid out for 13 pixels, so a new size means new offsets too.
constexpr int kBoxSize = 13;
constexpr int kCaptionGap = 5;
// The colours are 0xAARRGGBB. Blending is on for every shape, so the top byte must stay FF for a
// solid one.
constexpr uint32_t kFaceColour = 0xFFF0F0F0u;
constexpr uint32_t kTextColour = 0xFF000000u;
constexpr uint32_t kBoxBorder = 0xFF333333u;
constexpr uint32_t kBoxFill = 0xFFFFFFFFu;
constexpr uint32_t kMarkColour = 0xFF202020u;
constexpr uint32_t kGroupLine = 0xFFA0A0A0u;
constexpr uint32_t kButtonFace = 0xFFE1E1E1u;
constexpr uint32_t kButtonBorder = 0xFFADADADu;
constexpr uint32_t kAccent = 0xFF0078D7u;
// NextEvent looks for a quit signal or a lost window only on entry, so this wait is about the
// longest such a thing goes unnoticed while no input comes.
constexpr uint32_t kIdleWaitMs = 100;

// ---- Text ----

// Code points of UTF-8 text; a malformed byte stands for itself.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow; a stray 0x80 to 0xBF falls through
    // to 0 and is kept as it is. For E3 81 82, extra is 2 and code starts at 3, then becomes 0xC1
    // and finally 0x3042.
    size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
    // i + extra is the index of the sequence's last byte. A sequence cut off by the end of the
    // text is dropped to its lead byte, so the loop below cannot read past the end.
    if (i + extra >= text.size()) extra = 0;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) {
        // Besides ending the sequence, this discards the half-built code: the lead byte goes out
        // alone and i moves by one, so the byte that did not fit is decoded afresh.
        extra = 0;
        break;
      }
      code = code << 6 | (next & 0x3Fu);
    }
    out.push_back(extra == 0 ? static_cast<char32_t>(lead) : code);
    i += 1 + extra;
  }
  return out;
}

// One caption as a white texture with the glyphs in its alpha.
struct TextImage {
  // Null when there is nothing to draw, and both sizes are then 0, which the layout in DrawWidget
  // relies on. The struct does not release the texture; RunModal does.
  gfx::Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Works in two passes: the glyphs are rendered and their advances summed to size the bitmap, then
// each is copied in at the pen position. A missing font or an empty text gives an empty image, so
// a dialog still works without captions.
TextImage RenderText(font::Font* face, gfx::Device* device, const std::string& text) {
  TextImage out;
  if (face == nullptr || text.empty()) return out;
  const std::u32string codes = DecodeUtf8(text);
  std::vector<font::Glyph> glyphs(codes.size());
  int width = 0;
  for (size_t i = 0; i < codes.size(); ++i) {
    // A failed glyph is reset so that nothing half-filled is measured or copied, while its slot
    // stays in step with the text.
    if (!face->RenderGlyph(codes[i], glyphs[i])) glyphs[i] = font::Glyph{};
    width += glyphs[i].cellIncX;
  }
  const font::Metrics& metrics = face->GetMetrics();
  const int height = metrics.height;
  if (width <= 0 || height <= 0) return out;
  std::vector<uint8_t> bgra(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  int pen = 0;
  for (const font::Glyph& g : glyphs) {
    for (int r = 0; r < g.blackBoxY; ++r) {
      // The baseline lies ascent rows below the top, and originY is how far the glyph rises above
      // it: with ascent 14 and originY 11 the first row lands on row 3. Rows and columns outside
      // the bitmap are clipped, as a glyph may reach beyond its own cell.
      const int y = metrics.ascent - g.originY + r;
      if (y < 0 || y >= height) continue;
      for (int c = 0; c < g.blackBoxX; ++c) {
        const int x = pen + g.originX + c;
        if (x < 0 || x >= width) continue;
        const size_t source = static_cast<size_t>(r) * static_cast<size_t>(g.pitch) + static_cast<size_t>(c);
        if (source >= g.gray.size()) continue;
        uint8_t* texel = &bgra[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        // White, so that multiplying by the vertex colour in Painter gives the text whatever
        // colour the caller asks for. Texels no glyph touches keep alpha 0.
        texel[0] = texel[1] = texel[2] = 255;
        // Coverage runs from 0 to 16, not to 255: 8 becomes 127 and 16 becomes 255. A value above
        // 16 would wrap in the cast.
        texel[3] = static_cast<uint8_t>(g.gray[source] * 255 / 16);
      }
    }
    pen += g.cellIncX;
  }
  if (device->CreateTextureFromPixels(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bgra.data(),
                                      static_cast<uint32_t>(width) * 4, &out.texture) != gfx::Result::Ok) {
    out.texture = nullptr;
    return out;
  }
  out.width = width;
  out.height = height;
  return out;
}

// Empty bytes mean the system font. Null means no usable font, which callers take as no text
// rather than as an error.
std::unique_ptr<font::Font> OpenFont(std::vector<uint8_t> bytes) {
  if (bytes.empty()) {
    const std::string path = font::FindSystemFontFile("IPAPGothic", "ipagp.ttf");
    if (path.empty()) return nullptr;
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
  }
  std::string error;
  std::unique_ptr<font::Font> face = font::Font::Open(bytes.data(), bytes.size(), error);
  if (face == nullptr) {
    std::fprintf(stderr, "dialog: the font will not open: %s\n", error.c_str());
    return nullptr;
  }
  if (!face->SetHeight(kTextHeight)) return nullptr;
  return face;
}

// ---- Drawing ----

class Painter {
 public:
  // These states are set once and stay for the whole run, since the device serves this dialog
  // alone. Code that changes one between draws has to put it back.
  explicit Painter(gfx::Device* device) : device_(device) {
    device_->CreateVertexBuffer(kVertices * sizeof(gfx::ScreenVertex), gfx::UsageDynamic | gfx::UsageWriteOnly,
                                gfx::kScreenVertexFvf, gfx::Pool::Managed, &buffer_);
    // A fresh device culls the game's strip order whole; blending is off.
    device_->SetRenderState(gfx::RenderState::CullMode, gfx::CullNone);
    device_->SetRenderState(gfx::RenderState::AlphaBlendEnable, 1);
    device_->SetRenderState(gfx::RenderState::SrcBlend, gfx::BlendSrcAlpha);
    device_->SetRenderState(gfx::RenderState::DestBlend, gfx::BlendInvSrcAlpha);
    // Colour and alpha are both texture times vertex colour: the white caption texture takes its
    // colour from the vertices and its shape from the glyph alpha.
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorOp, gfx::TopModulate);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorArg1, gfx::ArgTexture);
    device_->SetTextureStageState(0, gfx::TextureStageState::ColorArg2, gfx::ArgDiffuse);
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaOp, gfx::TopModulate);
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaArg1, gfx::ArgTexture);
    device_->SetTextureStageState(0, gfx::TextureStageState::AlphaArg2, gfx::ArgDiffuse);
    // A caption's quad is exactly as large as its texture, so point sampling keeps the glyphs from
    // being smeared between texels.
    device_->SetSamplerState(0, gfx::SamplerState::MinFilter, gfx::FilterPoint);
    device_->SetSamplerState(0, gfx::SamplerState::MagFilter, gfx::FilterPoint);
    device_->SetFVF(gfx::kScreenVertexFvf);
  }
  ~Painter() {
    if (buffer_ != nullptr) buffer_->Release();
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Draw uses the buffer without a check, so this must be asked before the first shape.
  bool Ready() const { return buffer_ != nullptr; }

  // The corners go top left, bottom left, top right, bottom right, the order in which a strip of
  // two triangles covers the rectangle. A texture is stretched over the whole of it.
  void Fill(float x0, float y0, float x1, float y1, uint32_t argb, gfx::Texture* texture = nullptr) {
    const gfx::ScreenVertex v[4] = {{x0, y0, 0.0f, 1.0f, argb, 0.0f, 0.0f},
                                    {x0, y1, 0.0f, 1.0f, argb, 0.0f, 1.0f},
                                    {x1, y0, 0.0f, 1.0f, argb, 1.0f, 0.0f},
                                    {x1, y1, 0.0f, 1.0f, argb, 1.0f, 1.0f}};
    Draw(v, 4, gfx::PrimitiveType::TriangleStrip, 2, texture);
  }

  // The four bars lie inside the rectangle and overlap at the corners, so a translucent colour
  // would come out denser there.
  void Outline(const Rect& r, uint32_t argb, float thickness = 1.0f) {
    const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
    const float x1 = x0 + static_cast<float>(r.width), y1 = y0 + static_cast<float>(r.height);
    Fill(x0, y0, x1, y0 + thickness, argb);
    Fill(x0, y1 - thickness, x1, y1, argb);
    Fill(x0, y0, x0 + thickness, y1, argb);
    Fill(x1 - thickness, y0, x1, y1, argb);
  }

  void Disc(float cx, float cy, float radius, uint32_t argb) {
    constexpr int kSegments = 24;
    gfx::ScreenVertex v[kSegments + 2];
    v[0] = {cx, cy, 0.0f, 1.0f, argb, 0.0f, 0.0f};
    // The loop runs to kSegments inclusive: the 25th rim point repeats the first and closes the
    // circle. With the centre that makes 26 vertices for 24 triangles.
    for (int k = 0; k <= kSegments; ++k) {
      const double angle = 2.0 * 3.14159265358979323846 * k / kSegments;
      v[k + 1] = {cx + radius * static_cast<float>(std::cos(angle)), cy + radius * static_cast<float>(std::sin(angle)),
                  0.0f, 1.0f, argb, 0.0f, 0.0f};
    }
    Draw(v, kSegments + 2, gfx::PrimitiveType::TriangleFan, kSegments, nullptr);
  }

  // A thick segment from (ax, ay) to (bx, by).
  void Line(float ax, float ay, float bx, float by, float thickness, uint32_t argb) {
    const float dx = bx - ax, dy = by - ay;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A segment without length has no direction, and the next line would divide by zero.
    if (length <= 0.0f) return;
    // Half the thickness along the perpendicular, added on one side and taken off on the other.
    // From (0, 0) to (10, 0) with thickness 2 this is (0, 1), so the bar spans y from -1 to 1.
    const float nx = -dy / length * thickness / 2.0f, ny = dx / length * thickness / 2.0f;
    const gfx::ScreenVertex v[4] = {{ax + nx, ay + ny, 0.0f, 1.0f, argb, 0.0f, 0.0f},
                                    {ax - nx, ay - ny, 0.0f, 1.0f, argb, 0.0f, 0.0f},
                                    {bx + nx, by + ny, 0.0f, 1.0f, argb, 0.0f, 0.0f},
                                    {bx - nx, by - ny, 0.0f, 1.0f, argb, 0.0f, 0.0f}};
    Draw(v, 4, gfx::PrimitiveType::TriangleStrip, 2, nullptr);
  }

  void Text(const TextImage& text, float x, float y, uint32_t argb) {
    if (text.texture == nullptr) return;
    Fill(x, y, x + static_cast<float>(text.width), y + static_cast<float>(text.height), argb, text.texture);
  }

 private:
  // Room for the largest shape, the 26 vertices of Disc. Draw does not compare its count with
  // this, so a bigger shape needs a bigger number here.
  static constexpr uint32_t kVertices = 32;

  void Draw(const gfx::ScreenVertex* v, uint32_t count, gfx::PrimitiveType type, uint32_t primitives,
            gfx::Texture* texture) {
    void* data = nullptr;
    // Each shape is written at offset 0, over the one before. Discarding lets the driver hand out
    // fresh memory while earlier draws may still be reading the old. If the lock fails, that shape
    // is left out.
    if (buffer_->Lock(0, count * sizeof(gfx::ScreenVertex), &data, gfx::LockDiscard) != gfx::Result::Ok) return;
    std::memcpy(data, v, count * sizeof(gfx::ScreenVertex));
    buffer_->Unlock();
    device_->SetStreamSource(0, buffer_, 0, sizeof(gfx::ScreenVertex));
    device_->SetTexture(0, texture);
    device_->DrawPrimitive(type, 0, primitives);
  }

  // Borrowed from DialogWindow, while the vertex buffer below is the painter's own and has to be
  // released before that device goes.
  gfx::Device* device_;
  gfx::VertexBuffer* buffer_ = nullptr;
};

// An odd difference leaves a half pixel, as 5 in 28 gives 11.5. Content larger than its space
// overhangs equally on both sides.
float Centre(int origin, int extent, int inner) {
  return static_cast<float>(origin) + static_cast<float>(extent - inner) / 2.0f;
}

void DrawWidget(Painter& p, const Widget& w, const TextImage& text, bool focused, bool isDefault) {
  const float x = static_cast<float>(w.rect.x);
  const float textY = Centre(w.rect.y, w.rect.height, text.height);
  switch (w.kind) {
    case WidgetKind::Label:
      p.Text(text, x, textY, kTextColour);
      break;
    case WidgetKind::GroupBox: {
      // The frame's top line runs through the middle of the caption, and the height shrinks by the
      // same amount to hold the bottom edge. With y 10, height 100 and a 16-pixel caption, the
      // line is at 18 and 92 high, ending at 110 still.
      const int lineY = w.rect.y + text.height / 2;
      p.Outline({w.rect.x, lineY, w.rect.width, w.rect.height - (lineY - w.rect.y)}, kGroupLine);
      if (text.texture != nullptr) {
        // A patch of the background colour, two pixels wider than the caption on each side, breaks
        // the line behind it. It has to come after the outline and before the text.
        p.Fill(x + 6.0f, static_cast<float>(w.rect.y), x + 10.0f + static_cast<float>(text.width),
               static_cast<float>(w.rect.y + text.height), kFaceColour);
        p.Text(text, x + 8.0f, static_cast<float>(w.rect.y), kTextColour);
      }
      break;
    }
    case WidgetKind::Radio:
    case WidgetKind::Check: {
      const float boxY = Centre(w.rect.y, w.rect.height, kBoxSize);
      const float size = static_cast<float>(kBoxSize);
      if (w.kind == WidgetKind::Radio) {
        const float cx = x + size / 2.0f, cy = boxY + size / 2.0f;
        p.Disc(cx, cy, size / 2.0f, kBoxBorder);
        p.Disc(cx, cy, size / 2.0f - 1.0f, kBoxFill);
        if (w.checked) p.Disc(cx, cy, 3.0f, kMarkColour);
      } else {
        p.Fill(x, boxY, x + size, boxY + size, kBoxBorder);
        p.Fill(x + 1.0f, boxY + 1.0f, x + size - 1.0f, boxY + size - 1.0f, kBoxFill);
        if (w.checked) {
          // The tick is a short stroke down and a longer one up, which starts half a pixel further
          // left so that the joint has no gap.
          p.Line(x + 3.0f, boxY + 6.5f, x + 5.5f, boxY + 9.5f, 2.0f, kMarkColour);
          p.Line(x + 5.0f, boxY + 9.5f, x + 10.0f, boxY + 3.0f, 2.0f, kMarkColour);
        }
      }
      const float textX = x + size + static_cast<float>(kCaptionGap);
      p.Text(text, textX, textY, kTextColour);
      if (focused) {
        p.Outline({static_cast<int>(textX) - 2, static_cast<int>(textY) - 1, text.width + 4, text.height + 2}, kAccent);
      }
      break;
    }
    case WidgetKind::Button: {
      const float x1 = x + static_cast<float>(w.rect.width);
      const float y0 = static_cast<float>(w.rect.y), y1 = y0 + static_cast<float>(w.rect.height);
      p.Fill(x, y0, x1, y1, kButtonFace);
      // Focus shows as a thicker border, so it can be told from the default button, which shares
      // its colour.
      p.Outline(w.rect, focused || isDefault ? kAccent : kButtonBorder, focused ? 2.0f : 1.0f);
      p.Text(text, Centre(w.rect.x, w.rect.width, text.width), textY, kTextColour);
      break;
    }
  }
}

// Texts is matched to the widgets by index, one entry each, empty ones included. The captions were
// rasterised before the loop, so a widget added or a caption changed during the run would not be
// reflected here.
void DrawForm(gfx::Device* device, Painter& painter, const Form& form, const std::vector<TextImage>& texts) {
  device->BeginScene();
  device->Clear(gfx::ClearTarget, kFaceColour, 1.0f, 0);
  const std::vector<Widget>& widgets = form.Widgets();
  for (size_t i = 0; i < widgets.size(); ++i) {
    const Widget& w = widgets[i];
    // Id 0 marks a widget that takes no input, so it must not match a focus of 0.
    const bool focused = w.id != 0 && w.id == form.Focus();
    DrawWidget(painter, w, texts[i], focused, w.kind == WidgetKind::Button && w.id == form.DefaultButton());
  }
  device->EndScene();
}

// ---- Input ----

bool TranslateKey(const SDL_KeyboardEvent& key, Key& out) {
  switch (key.keysym.sym) {
    case SDLK_TAB: out = (key.keysym.mod & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab; return true;
    case SDLK_UP: out = Key::Up; return true;
    case SDLK_DOWN: out = Key::Down; return true;
    case SDLK_LEFT: out = Key::Left; return true;
    case SDLK_RIGHT: out = Key::Right; return true;
    case SDLK_SPACE: out = Key::Space; return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: out = Key::Enter; return true;
    case SDLK_ESCAPE: out = Key::Escape; return true;
    default: return false;
  }
}

// The window as one modal run needs it, undone in reverse order.
class DialogWindow {
 public:
  // The caller's window and context are noted in the initialisers, before creating our own changes
  // what is current. A failure does not throw: ok keeps the false the caller gave it, and the
  // destructor still runs and undoes whatever was reached.
  DialogWindow(const Form& form, bool& ok)
      : callerWindow_(SDL_GL_GetCurrentWindow()), callerContext_(SDL_GL_GetCurrentContext()) {
    window_ = SDL_CreateWindow(form.Title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, form.Width(),
                               form.Height(), SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window_ == nullptr) return;
    platform::internal::TrackWindow(window_, false);
    // SDL drops a click that comes with the focus (as a window manager's
    // click to focus). The box takes the focus itself; a click on it made
    // while it was coming up is meant for it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    gfx::PresentParameters params;
    params.backBufferWidth = static_cast<uint32_t>(form.Width());
    params.backBufferHeight = static_cast<uint32_t>(form.Height());
    params.vsync = true;
    if (gfx::internal::CreateDeviceOnWindow(window_, params, &device_) != gfx::Result::Ok) device_ = nullptr;
    ok = device_ != nullptr;
  }
  ~DialogWindow() {
    // The device goes first, because it was created on this window.
    if (device_ != nullptr) device_->Release();
    if (window_ != nullptr) {
      SDL_DestroyWindow(window_);
      // The window is already destroyed here, but UntrackWindow uses the pointer only as a key to
      // compare.
      platform::internal::UntrackWindow(window_);
    }
    // A message box over the running game: its drawing goes on in its own
    // context. SDL skips making current what it believes is current, and a GL
    // set-up that failed half-way (the window destroyed from outside under it)
    // can leave its own context current behind SDL's back: let go of whatever
    // is current first, or the game would draw into the dead window.
    SDL_GL_MakeCurrent(nullptr, nullptr);
    if (callerContext_ != nullptr) SDL_GL_MakeCurrent(callerWindow_, callerContext_);
    // The box had the focus; nobody else gives it back on a bare X server,
    // and the game stands still without it.
    platform::internal::RefocusGameWindow();
    // What the window left queued must not reach the game window's loop.
    SDL_PumpEvents();
    // The range covers every event type and every window, so input meant for the game that arrived
    // during the dialog is dropped as well.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  gfx::Device* Device() const { return device_; }
  SDL_Window* Window() const { return window_; }

 private:
  SDL_Window* callerWindow_ = nullptr;
  SDL_GLContext callerContext_ = nullptr;
  SDL_Window* window_ = nullptr;
  gfx::Device* device_ = nullptr;
};

// The next piece of input: pushed events first, then the window's own. False
// when nothing came within the wait.
bool NextEvent(SDL_Window* window, const Form& form, int& pressedWidget, Event& out) {
  if (!g_pushed.empty()) {
    // Pushed events skip the scaling and the pairing of press and release below, so a pushed click
    // must already be in form coordinates.
    out = g_pushed.front();
    g_pushed.pop_front();
    return true;
  }
  // A quit asked for while the dialog is up closes it; the signal stays
  // pending for the game's own loop. So does a window of ours destroyed by
  // another program (the game window's loss is a close request too).
  if (platform::QuitSignalled() || platform::internal::WindowLost(window) ||
      platform::internal::WindowLost(platform::internal::GameSdlWindow())) {
    out = {Event::Kind::Close};
    return true;
  }
  SDL_Event e;
  // A false return makes RunModal come round again without redrawing, and so back to the checks
  // above.
  if (SDL_WaitEventTimeout(&e, static_cast<int>(kIdleWaitMs)) == 0) return false;
  const Uint32 mine = SDL_GetWindowID(window);
  int windowWidth = form.Width(), windowHeight = form.Height();
  SDL_GetWindowSize(window, &windowWidth, &windowHeight);
  auto toForm = [&](int x, int y, int& fx, int& fy) {
    // The desktop may give the window another size than the form asked for. With a form 400 wide
    // in a window of 800, x 300 becomes 150. A size of zero skips the division.
    fx = windowWidth > 0 ? x * form.Width() / windowWidth : x;
    fy = windowHeight > 0 ? y * form.Height() / windowHeight : y;
  };
  // A press and a release on the same control make a click, as a button does.
  auto widgetAt = [&](int x, int y) {
    const std::vector<Widget>& widgets = form.Widgets();
    // Searched from the last widget back, so where two overlap the one drawn on top gets the
    // click.
    for (size_t i = widgets.size(); i-- > 0;) {
      if (widgets[i].id != 0 && widgets[i].rect.Contains(x, y)) return static_cast<int>(i);
    }
    return -1;
  };
  switch (e.type) {
    case SDL_QUIT:
      out = {Event::Kind::Close};
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_CLOSE) return false;
      // The close box of another window (the game's, under a message box) is
      // the user asking to quit: close the dialog and pass the request on.
      if (e.window.windowID != mine) platform::RequestClose();
      out = {Event::Kind::Close};
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.windowID != mine || e.button.button != SDL_BUTTON_LEFT) return false;
      int x = 0, y = 0;
      toForm(e.button.x, e.button.y, x, y);
      const int widget = widgetAt(x, y);
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        // The press and the release arrive in separate calls, so the index is kept in the caller's
        // variable. It is -1 for a press on no control.
        pressedWidget = widget;
        return false;
      }
      // Without the first test, a press and a release both on empty ground would match as -1 and
      // -1.
      const bool click = widget >= 0 && widget == pressedWidget;
      pressedWidget = -1;
      if (!click) return false;
      out = {Event::Kind::Click, x, y};
      return true;
    }
    case SDL_KEYDOWN: {
      if (e.key.windowID != mine) return false;
      Key key;
      if (!TranslateKey(e.key, key)) return false;
      out = {Event::Kind::Key, 0, 0, key};
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

void PushEvent(const Event& event) { g_pushed.push_back(event); }

// Adds up the same advances as RenderText, so the result is the width the caption will have when
// drawn. It needs no window or device, but opens the font anew on each call. Without a font the
// answer is 0.
int TextWidth(const std::string& textUtf8, const std::vector<uint8_t>& fontBytes) {
  std::unique_ptr<font::Font> face = OpenFont(fontBytes);
  if (face == nullptr) return 0;
  int width = 0;
  font::Glyph glyph;
  for (char32_t code : DecodeUtf8(textUtf8)) {
    if (face->RenderGlyph(code, glyph)) width += glyph.cellIncX;
  }
  return width;
}

int RunMessage(const std::string& textUtf8, const std::string& captionUtf8) {
  constexpr int kMargin = 24;
  constexpr int kButtonWidth = 86;
  constexpr int kButtonHeight = 28;
  constexpr int kId = 1;
  // At least 128 pixels, so a very short text, or one that could not be measured, still gets a box
  // that holds the button: 128 and two margins make 176, and the button then starts at x 45.
  const int textWidth = std::max(TextWidth(textUtf8, {}), kTextHeight * 8);
  const int width = std::min(textWidth + 2 * kMargin, 1000);
  // Margin, text, margin, button and half a margin: 24 + 16 + 24 + 28 + 12 = 104. The button's top
  // is then at 64, a full margin below the text line.
  const int height = kMargin + kTextHeight + kMargin + kButtonHeight + kMargin / 2;
  Form form(width, height, captionUtf8);
  form.AddLabel({kMargin, kMargin, width - 2 * kMargin, kTextHeight + 4}, textUtf8);
  form.AddButton(kId, {(width - kButtonWidth) / 2, height - kMargin / 2 - kButtonHeight, kButtonWidth, kButtonHeight},
                 "OK", ButtonRole::Cancel);  // Escape and the close box answer OK too
  return RunModal(form, RunOptions{});
}

int RunModal(Form& form, const RunOptions& options) {
  if (!platform::InitVideo()) return -1;
  bool ok = false;
  // Declared before the font and the painter, so it is destroyed after them and the device
  // outlives what was made from it.
  DialogWindow window(form, ok);
  if (!ok) return -1;
  gfx::Device* device = window.Device();
  std::unique_ptr<font::Font> face = OpenFont(options.fontBytes);
  std::vector<TextImage> texts;
  for (const Widget& w : form.Widgets()) texts.push_back(RenderText(face.get(), device, w.caption));
  // Means undecided inside the loop and failure to the caller, which is what comes back if the
  // painter has no buffer.
  int result = -1;
  {
    Painter painter(device);
    if (painter.Ready()) {
      int pressedWidget = -1;
      // True at the start, so that the form is shown before any input comes. Later frames are
      // drawn only after an event, not on every wait that runs out.
      bool dirty = true;
      while (result < 0) {
        if (dirty) {
          DrawForm(device, painter, form, texts);
          if (options.onFrame) {
            gfx::Image frame;
            // Read before Present, since the back buffer's contents cannot be relied on after it.
            if (device->ReadSurfacePixels(nullptr, frame) == gfx::Result::Ok) options.onFrame(frame);
          }
          device->Present();
          dirty = false;
        }
        Event event;
        if (!NextEvent(window.Window(), form, pressedWidget, event)) continue;
        dirty = true;
        const Outcome outcome = form.Handle(event);
        // Reported before the result is settled, so a change made by the very event that ends the
        // dialog still reaches the caller.
        if (outcome.changed != 0 && options.onControl) options.onControl(outcome.changed);
        if (event.kind == Event::Kind::Close) {
          // The form sees the close event too, but the answer is the cancel button whatever it
          // returned. That id must not be negative, or the loop would go on.
          result = form.CancelButton();
        } else if (outcome.pressed != 0) {
          result = outcome.pressed;
        }
      }
    }
  }
  // Released by hand while the device still exists; the window's destructor lets go of it on
  // return.
  for (TextImage& text : texts) {
    if (text.texture != nullptr) text.texture->Release();
  }
  return result;
}

}  // namespace platform::dialog
