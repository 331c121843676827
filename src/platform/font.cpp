// Glyph outlines over FreeType. Each Font owns a FreeType library, a face read
// from its own copy of the font bytes, and the current size, so two Fonts
// never share FreeType state. Sizes follow GDI's positive lfHeight (the cell,
// Windows ascent plus descent, is the requested height); glyphs are rendered
// from their outlines (embedded bitmaps ignored, as GGO_GRAY4 does) and the
// 256-level coverage is brought down to GDI's 17 levels.
#include "platform/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <filesystem>

namespace platform::font {

struct Font::Impl {
  std::vector<uint8_t> bytes;  // FreeType reads the face from here for its whole life
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int height = 0;
  long cellUnits = 0;     // ascent + descent in font units
  long ascentUnits = 0;
  long descentUnits = 0;

  ~Impl() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

namespace {

// Font files beyond this are refused rather than copied.
constexpr size_t kMaxFontBytes = 256u << 20;
// A rendered box larger than this many cells tall or wide is a corrupt glyph.
constexpr int kMaxBoxCells = 4;

constexpr int kGrayLevels = 16;

// Rounds a 26.6 value to whole pixels.
long RoundPixels(FT_Pos value) { return value >= 0 ? (value + 32) >> 6 : -((-value + 32) >> 6); }

// GDI's vertical metrics: the Windows ascent and descent of the OS/2 table, or
// the horizontal header's when the font has no usable OS/2 table.
void ReadCellUnits(FT_Face face, long& ascent, long& descent) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
    return;
  }
  ascent = face->ascender;
  descent = -face->descender;
  if (ascent + descent <= 0) {
    ascent = face->units_per_EM;
    descent = 0;
  }
}

uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         static_cast<uint32_t>(p[3]);
}

// Every table of the first face's directory lies whole inside the data. A
// font cut short keeps its directory; FreeType then drops a glyph table that
// runs past the end without a word, and every glyph loads as an empty one.
bool TablesInside(const uint8_t* data, size_t size, std::string& error) {
  if (size < 12) return true;  // too short for a directory: FreeType refuses it
  size_t directory = 0;
  if (Be32(data) == 0x74746366u) {  // "ttcf": a collection, its first face
    if (size < 16) return true;
    directory = Be32(data + 12);
    if (directory > size - 12) {
      error = "font data cut short (its first face lies past the end)";
      return false;
    }
  }
  const uint32_t version = Be32(data + directory);
  // TrueType (1.0 and "true") and OpenType ("OTTO") faces; other formats are FreeType's to judge.
  if (version != 0x00010000u && version != 0x74727565u && version != 0x4F54544Fu) return true;
  const size_t tables = static_cast<size_t>(data[directory + 4]) << 8 | data[directory + 5];
  if (tables * 16 > size - directory - 12) {
    error = "font data cut short (inside its table directory)";
    return false;
  }
  for (size_t i = 0; i < tables; ++i) {
    const uint8_t* record = data + directory + 12 + 16 * i;
    const uint32_t offset = Be32(record + 8);
    const uint32_t length = Be32(record + 12);
    if (offset > size || length > size - offset) {
      error = "font data cut short (its table '" + std::string(reinterpret_cast<const char*>(record), 4) +
              "' runs past the end)";
      return false;
    }
  }
  return true;
}

}  // namespace

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Open(const uint8_t* data, size_t size, std::string& error) {
  if (data == nullptr || size == 0) {
    error = "empty font data";
    return nullptr;
  }
  if (size > kMaxFontBytes) {
    error = "font data too large";
    return nullptr;
  }
  if (!TablesInside(data, size, error)) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->bytes.assign(data, data + size);
  if (FT_Init_FreeType(&impl->library) != 0) {
    impl->library = nullptr;
    error = "FreeType cannot start";
    return nullptr;
  }
  if (FT_New_Memory_Face(impl->library, impl->bytes.data(), static_cast<FT_Long>(size), 0, &impl->face) != 0) {
    impl->face = nullptr;
    error = "not a font file";
    return nullptr;
  }
  FT_Face face = impl->face;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
    error = "font has no outlines";
    return nullptr;
  }
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    error = "font has no Unicode character map";
    return nullptr;
  }
  // A face with garbled glyph data may still open; its missing-character
  // glyph failing to load tells of it here rather than at the first text.
  if (FT_Load_Glyph(face, 0, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) {
    error = "font glyph data unreadable";
    return nullptr;
  }
  ReadCellUnits(face, impl->ascentUnits, impl->descentUnits);
  impl->cellUnits = impl->ascentUnits + impl->descentUnits;
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

bool Font::SetHeight(int height) {
  if (height < 1 || height > kMaxHeight) return false;
  if (height == impl_->height) return true;
  FT_Face face = impl_->face;
  // Character size in 26.6 points at 72 dpi, i.e. the em in pixels.
  const int64_t emUnits = face->units_per_EM;
  const int64_t charSize = (int64_t{height} * 64 * emUnits * 2 + impl_->cellUnits) / (2 * impl_->cellUnits);
  if (charSize < 1 || FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(charSize), 72, 72) != 0) {
    // The face may be left at a size half set; make the next request set it again.
    impl_->height = 0;
    metrics_ = Metrics{};
    return false;
  }
  // The driver may round the em to whole pixels; the metrics follow the scale it chose.
  const FT_Fixed scale = face->size->metrics.y_scale;
  metrics_.ascent = static_cast<int>(RoundPixels(FT_MulFix(impl_->ascentUnits, scale)));
  metrics_.descent = static_cast<int>(RoundPixels(FT_MulFix(impl_->descentUnits, scale)));
  metrics_.height = metrics_.ascent + metrics_.descent;
  impl_->height = height;
  return true;
}

std::string Font::FamilyName() const {
  return impl_->face->family_name != nullptr ? impl_->face->family_name : "";
}

bool Font::HasGlyph(char32_t codePoint) const { return FT_Get_Char_Index(impl_->face, codePoint) != 0; }

bool Font::AllGlyphsLoad(std::string& error) const {
  FT_Face face = impl_->face;
  for (FT_Long index = 0; index < face->num_glyphs; ++index) {
    if (FT_Load_Glyph(face, static_cast<FT_UInt>(index), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) {
      error = "glyph " + std::to_string(index) + " of " + std::to_string(face->num_glyphs) + " will not load";
      return false;
    }
  }
  return true;
}

bool Font::RenderGlyph(char32_t codePoint, Glyph& out) {
  out = Glyph{};
  if (impl_->height == 0) return false;
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, codePoint);
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  const long advance = RoundPixels(slot->advance.x);
  if (advance < 0 || advance > kMaxBoxCells * kMaxHeight) return false;
  if (slot->outline.n_points > 0 && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;

  const FT_Bitmap& bitmap = slot->bitmap;
  const int width = slot->outline.n_points > 0 ? static_cast<int>(bitmap.width) : 0;
  const int rows = slot->outline.n_points > 0 ? static_cast<int>(bitmap.rows) : 0;
  const int limit = kMaxBoxCells * impl_->height;
  if (width > 0 && rows > 0 &&
      (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.buffer == nullptr || width > limit || rows > limit)) {
    return false;
  }
  const int stride = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
  auto level = [&](int x, int y) {
    const int row = bitmap.pitch < 0 ? rows - 1 - y : y;
    const int coverage = bitmap.buffer[static_cast<size_t>(row) * stride + x];
    return static_cast<uint8_t>((coverage * kGrayLevels + 127) / 255);
  };

  // The black box is the inked box: rows and columns whose coverage rounds to
  // no level are dropped. No ink at all leaves the box empty, as for a space.
  int left = width, right = -1, top = rows, bottom = -1;
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < width; ++x) {
      if (level(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  out.cellIncX = static_cast<int>(advance);
  if (right < 0) return true;

  out.blackBoxX = right - left + 1;
  out.blackBoxY = bottom - top + 1;
  out.originX = slot->bitmap_left + left;
  out.originY = slot->bitmap_top - top;
  out.pitch = (out.blackBoxX + 3) & ~3;
  out.gray.assign(static_cast<size_t>(out.pitch) * out.blackBoxY, 0);
  for (int y = 0; y < out.blackBoxY; ++y) {
    for (int x = 0; x < out.blackBoxX; ++x) {
      out.gray[static_cast<size_t>(y) * out.pitch + x] = level(left + x, top + y);
    }
  }
  return true;
}

std::string FindSystemFontFile(const std::string& family, const std::string& fileName) {
  // A configuration of our own, not fontconfig's global one: it is freed again
  // (FcInit's is not) and no other user of fontconfig shares it.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return {};
  auto list = [config](FcPattern* pattern) {
    std::vector<std::string> files;
    if (pattern == nullptr) return files;
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = objects != nullptr ? FcFontList(config, pattern, objects) : nullptr;
    if (fonts != nullptr) {
      for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
          files.emplace_back(reinterpret_cast<const char*>(file));
        }
      }
      FcFontSetDestroy(fonts);
    }
    if (objects != nullptr) FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // fontconfig lists in no promised order; the same machine gives the same file.
    std::sort(files.begin(), files.end());
    return files;
  };
  auto usable = [](const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
  };

  std::string found;
  if (!family.empty()) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern != nullptr) {
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    for (const std::string& path : list(pattern)) {
      if (usable(path)) {
        found = path;
        break;
      }
    }
  }
  if (found.empty() && !fileName.empty()) {
    for (const std::string& path : list(FcPatternCreate())) {
      if (std::filesystem::path(path).filename() == fileName && usable(path)) {
        found = path;
        break;
      }
    }
  }
  FcConfigDestroy(config);
  return found;
}

}  // namespace platform::font
