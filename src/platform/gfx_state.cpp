// The fixed-function states the game sets, their defaults and limits, the look
// of a draw they make (what decides whether draws share a batch), and the one
// shader and GL settings that stand in for them at each flush, set only where
// they change.
#include <cstdio>
#include <iterator>

#include "platform/gfx_impl.h"

namespace platform::gfx::internal {
namespace {

// The incoming w is taken as a reciprocal, so 0.5 gives a clip w of 2. Multiplying x and y by it
// cancels GL's divide, which leaves the screen position as given while the texture coordinates are
// interpolated in perspective. A w of 0 or less counts as 1. Depth is a constant 0, and y is not
// flipped: row 0 of D3D lands on row 0 of GL's window.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in float aKeep;
uniform vec2 uTargetSize;
out vec4 vDiffuse;
out vec2 vTexCoord;
out float vKeep;
void main() {
  // D3D9 puts pixel centres on integer coordinates, GL half a pixel further on. Falling
  // 1/256 px short of the half settles edges through a pixel centre the way D3D9's
  // top-left rule does, whatever GL's own tie rule is.
  vec2 p = aPosition.xy + vec2(0.5 - 1.0 / 256.0);
  float w = aPosition.w > 0.0 ? 1.0 / aPosition.w : 1.0;
  gl_Position = vec4((p / uTargetSize * 2.0 - 1.0) * w, 0.0, w);
  vDiffuse = aDiffuse;
  vTexCoord = aTexCoord;
  vKeep = aKeep;
}
)";

// Compiled after a header that defines TEXTURED, COLOR_OP, COLOR_ARG1, COLOR_ARG2,
// ALPHA_OP, ALPHA_ARG1, ALPHA_ARG2 (TextureOp and TextureArg numbers), ALPHA_FUNC
// (a Compare number) and PREMULTIPLIED; the compiler folds the choices away.
constexpr const char* kFragmentShader = R"(
in vec4 vDiffuse;
in vec2 vTexCoord;
in float vKeep;
uniform sampler2D uTexture;
uniform float uAlphaRef;
out vec4 oColor;
vec4 Arg(int which, vec4 texel) { return which == 2 ? texel : vDiffuse; }
vec4 Combine(int op, int arg1, int arg2, vec4 texel) {
  if (op == 1) return Arg(arg1, texel);
  if (op == 2) return Arg(arg2, texel);
  if (op == 3) return Arg(arg1, texel) * Arg(arg2, texel);
  return vDiffuse;
}
bool Passes(float a) {
  if (ALPHA_FUNC == 0) return false;
  if (ALPHA_FUNC == 1) return a < uAlphaRef;
  if (ALPHA_FUNC == 2) return a == uAlphaRef;
  if (ALPHA_FUNC == 3) return a <= uAlphaRef;
  if (ALPHA_FUNC == 4) return a > uAlphaRef;
  if (ALPHA_FUNC == 5) return a != uAlphaRef;
  if (ALPHA_FUNC == 6) return a >= uAlphaRef;
  return true;
}
void main() {
#if TEXTURED
  // Undo the vertex shader's 1/256 px nudge for sampling: D3D samples at the centre itself.
  vec2 uv = vTexCoord - (dFdx(vTexCoord) + dFdy(vTexCoord)) * (1.0 / 256.0);
  vec4 texel = texture(uTexture, uv);
#else
  vec4 texel = vec4(1.0);
#endif
  vec4 color = Combine(COLOR_OP, COLOR_ARG1, COLOR_ARG2, texel);
  float alpha = COLOR_OP == 0 ? vDiffuse.a : Combine(ALPHA_OP, ALPHA_ARG1, ALPHA_ARG2, texel).a;
#if ALPHA_FUNC != 7
  // The reference is a byte, so the test compares bytes.
  if (!Passes(floor(alpha * 255.0 + 0.5))) discard;
#endif
#if PREMULTIPLIED
  oColor = vec4(color.rgb * alpha, alpha * vKeep);
#else
  oColor = vec4(color.rgb, alpha);
#endif
}
)";

// Indexed by the numbers of the blend states, so the order must follow theirs. The limits on
// SrcBlend and DestBlend keep the index inside the table.
constexpr GLenum kBlendFactors[] = {
    GL_ZERO,      GL_ONE,           GL_SRC_COLOR,          GL_ONE_MINUS_SRC_COLOR, GL_SRC_ALPHA,         GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE,
};
// Indexed by the address state's number, with AddressBorder as the last one the rules let through.
constexpr GLint kAddressModes[] = {GL_REPEAT, GL_MIRRORED_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER};

// One row per state: its default and the largest value it takes. Which of them
// change what a draw looks like is CurrentLook's business.
struct StateRule {
  // DefaultStates copies this straight into the state arrays, without the checks of the setters.
  uint32_t initial;
  // Inclusive: a setter refuses a larger value and leaves the old one in place. 0xFFFFFFFF accepts
  // whatever is given.
  uint32_t maximum;
};

// The setter uses the state's number as the row index, so rows must stay in the order of
// RenderState.
constexpr StateRule kRenderRules[] = {
    {0, 0xFFFFFFFFu},                           // ZEnable: no depth buffer
    {CullCounterClockwise, CullCounterClockwise},  // CullMode
    {0, 0xFFFFFFFFu},                           // DitherEnable
    {1, 0xFFFFFFFFu},                           // Lighting: vertices are lit already
    {0, 1},                                     // AlphaBlendEnable
    {BlendOne, BlendSrcAlphaSat},               // SrcBlend
    {BlendZero, BlendSrcAlphaSat},              // DestBlend
    {0, 1},                                     // AlphaTestEnable
    {0, 255},                                   // AlphaRef
    {CompareAlways, CompareAlways},             // AlphaFunc
};
// The limits matter beyond checking: StateProgramKey gives each of these values two bits, and a
// value above 3 would spill into its neighbour. Raising a limit past that means widening the key
// and its decoding in BuildStateProgram.
constexpr StateRule kStageRules[] = {
    {TopModulate, TopModulate},    // ColorOp
    {ArgTexture, ArgTexture},      // ColorArg1
    {ArgCurrent, ArgTexture},      // ColorArg2
    {TopSelectArg1, TopModulate},  // AlphaOp
    {ArgTexture, ArgTexture},      // AlphaArg1
    {ArgCurrent, ArgTexture},      // AlphaArg2
};
// AddressU and AddressV later index kAddressModes, so their limit also guards that table.
constexpr StateRule kSamplerRules[] = {
    {AddressWrap, AddressBorder},  // AddressU
    {AddressWrap, AddressBorder},  // AddressV
    {0, 0xFFFFFFFFu},              // BorderColor
    {FilterPoint, FilterLinear},   // MagFilter
    {FilterPoint, FilterLinear},   // MinFilter
    {FilterNone, FilterLinear},    // MipFilter: one level only
};
// Catches a row added or lost, but not two rows swapped.
static_assert(std::size(kRenderRules) == 10 && std::size(kStageRules) == 6 && std::size(kSamplerRules) == 6);

// Booleans of D3D are any non-zero value.
bool IsBoolean(RenderState state) {
  // SetRenderState folds these to 0 or 1 before the limit is checked, so a value such as 5 is
  // stored as 1 rather than refused.
  return state == RenderState::AlphaBlendEnable || state == RenderState::AlphaTestEnable;
}

// Header and source reach GL as two strings that it joins in order; the header comes first because
// #version must precede the rest of the shader. On failure the result is 0, the shader is already
// deleted, and error points at GL's log.
GLuint Compile(const GlApi& gl, GLenum kind, const char* header, const char* source, const char** error) {
  const GLuint shader = gl.CreateShader(kind);
  const char* parts[2] = {header, source};
  gl.ShaderSource(shader, 2, parts, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // Static so that the text outlives the call. The next failed compile overwrites it.
    static char log[1024];
    gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
    *error = log;
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

// Anything but FilterLinear samples the nearest texel, FilterNone included.
GLenum FilterOf(uint32_t filter) { return filter == FilterLinear ? GL_LINEAR : GL_NEAREST; }

}  // namespace

// Packs what selects a shader variant into one number: bit 0 for textured, two bits for each stage
// value from bit 1 to bit 12, and the alpha function from bit 13. Textured with stage values 3, 2,
// 2, 1, 2, 2 and function 7 gives 1 + 6 + 16 + 64 + 128 + 1024 + 4096 + 57344 = 62679.
// BuildStateProgram unpacks the same layout, so both must change together.
uint32_t StateProgramKey(bool textured, const uint32_t stage[6], uint32_t alphaFunc) {
  uint32_t key = textured ? 1 : 0;
  // Slots 0 and 3 hold operators, not arguments. They are left out of the replacement below
  // because an operator's number may equal ArgCurrent by chance.
  for (int i = 0; i < 6; ++i) {
    // At stage 0 CURRENT is the diffuse: one variant serves both.
    const uint32_t value = stage[i] == ArgCurrent && i != 0 && i != 3 ? ArgDiffuse : stage[i];
    key |= value << (1 + 2 * i);
  }
  return key | alphaFunc << 13;
}

// Turns a key back into the shader's defines, then compiles and links. Each failure path deletes
// the GL objects made so far and returns the StateProgram without a program, which ApplyStates
// recognises by its 0.
StateProgram BuildStateProgram(const GlApi& gl, uint32_t key, const char** error) {
  // Each define prints one digit, since its value is masked to at most three bits, so the text
  // comes to 204 characters and fits. A longer define list needs this size checked again.
  char header[256];
  std::snprintf(header, sizeof header,
                "#version 330 core\n#define TEXTURED %u\n#define COLOR_OP %u\n#define COLOR_ARG1 %u\n"
                "#define COLOR_ARG2 %u\n#define ALPHA_OP %u\n#define ALPHA_ARG1 %u\n#define ALPHA_ARG2 %u\n"
                "#define ALPHA_FUNC %u\n#define PREMULTIPLIED %u\n",
                key & 1, (key >> 1) & 3, (key >> 3) & 3, (key >> 5) & 3, (key >> 7) & 3, (key >> 9) & 3,
                (key >> 11) & 3, (key >> 13) & 7, (key & kPremultipliedProgram) != 0 ? 1u : 0u);
  StateProgram built;
  const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, "#version 330 core\n", kVertexShader, error);
  if (vertex == 0) return built;
  const GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER, header, kFragmentShader, error);
  if (fragment == 0) {
    gl.DeleteShader(vertex);
    return built;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vertex);
  gl.AttachShader(program, fragment);
  // The binding takes effect at the next link, so it must come before LinkProgram.
  gl.BindFragDataLocation(program, 0, "oColor");
  gl.LinkProgram(program);
  // While attached, the shaders are merely marked for deletion; GL frees them along with the
  // program.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    static char log[1024];
    gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
    *error = log;
    gl.DeleteProgram(program);
    return built;
  }
  built.program = program;
  built.targetSize = gl.GetUniformLocation(program, "uTargetSize");
  // GL gives -1 for a uniform the compiler dropped, as happens to uAlphaRef when the alpha
  // function is 7 and the test is not compiled in. ApplyStates checks for that before setting it.
  built.alphaRef = gl.GetUniformLocation(program, "uAlphaRef");
  // The sampler reads texture unit 0, its default.
  return built;
}

DeviceImpl::States DeviceImpl::DefaultStates() {
  States states{};
  for (size_t i = 0; i < std::size(kRenderRules); ++i) states.render[i] = kRenderRules[i].initial;
  for (size_t i = 0; i < std::size(kStageRules); ++i) states.stage[i] = kStageRules[i].initial;
  for (size_t i = 0; i < std::size(kSamplerRules); ++i) states.sampler[i] = kSamplerRules[i].initial;
  return states;
}

Result DeviceImpl::SetRenderState(RenderState state, uint32_t value) {
  const size_t index = static_cast<size_t>(state);
  if (!OnDeviceThread() || index >= std::size(kRenderRules)) return Result::InvalidCall;
  // Must come before the limit check, as the limit of these states is 1.
  if (IsBoolean(state)) value = value != 0 ? 1 : 0;
  if (value > kRenderRules[index].maximum) return Result::InvalidCall;
  Service();
  // Draws compare their look with the batch's, so a state set changes nothing yet.
  states_.render[index] = value;
  return Result::Ok;
}

// An unknown state reads as 0, the same as a state that holds 0. Boolean states read back as 0 or
// 1, not as the number that was set.
uint32_t DeviceImpl::GetRenderState(RenderState state) const {
  const size_t index = static_cast<size_t>(state);
  return index < std::size(kRenderRules) ? states_.render[index] : 0;
}

Result DeviceImpl::SetTextureStageState(uint32_t stage, TextureStageState state, uint32_t value) {
  const size_t index = static_cast<size_t>(state);
  // There is one texture stage, so a stage other than 0 is refused here and reads as 0 in
  // GetTextureStageState.
  if (!OnDeviceThread() || stage != 0 || index >= std::size(kStageRules) || value > kStageRules[index].maximum) {
    return Result::InvalidCall;
  }
  Service();
  states_.stage[index] = value;
  return Result::Ok;
}

uint32_t DeviceImpl::GetTextureStageState(uint32_t stage, TextureStageState state) const {
  const size_t index = static_cast<size_t>(state);
  return stage == 0 && index < std::size(kStageRules) ? states_.stage[index] : 0;
}

Result DeviceImpl::SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) {
  const size_t index = static_cast<size_t>(state);
  // As with stages, sampler 0 is the one that exists. The limit is checked before anything is
  // stored, so a refused call leaves the old value.
  if (!OnDeviceThread() || sampler != 0 || index >= std::size(kSamplerRules) ||
      value > kSamplerRules[index].maximum) {
    return Result::InvalidCall;
  }
  Service();
  states_.sampler[index] = value;
  return Result::Ok;
}

uint32_t DeviceImpl::GetSamplerState(uint32_t sampler, SamplerState state) const {
  const size_t index = static_cast<size_t>(state);
  return sampler == 0 && index < std::size(kSamplerRules) ? states_.sampler[index] : 0;
}

Result DeviceImpl::SetTexture(uint32_t stage, Texture* texture) {
  if (!OnDeviceThread() || stage != 0) return Result::InvalidCall;
  TextureImpl* next = static_cast<TextureImpl*>(texture);
  // A texture belongs to the device that made it, and another device's is refused. Null is allowed
  // and unbinds.
  if (next != nullptr && &next->device != this) return Result::InvalidCall;
  Service();
  if (next == texture_) return Result::Ok;
  // The batch holds its own reference to the texture it draws with.
  if (next != nullptr) next->AcquireForDevice();
  // Dropping may delete the old texture if the device's reference was the last one. By now next is
  // known to be a different texture.
  if (texture_ != nullptr) texture_->DropForDevice();
  texture_ = next;
  return Result::Ok;
}

// Builds a variant at its first use and keeps it. A failed build is stored as well, with program
// 0, so the same key is not compiled again at the next flush. The result is a reference because
// ApplyStates records the uniform values it last set in it.
StateProgram& DeviceImpl::ProgramFor(uint32_t key) {
  const auto found = programs_.find(key);
  if (found != programs_.end()) return found->second;
  const char* error = nullptr;
  return programs_[key] = BuildStateProgram(gl_, key, &error);
}

// Reduces the states to those that affect the picture, so that draws differing in an idle setting
// still compare equal and can share a batch. States that have no effect leave their field at its
// default.
DrawLook DeviceImpl::CurrentLook(float& keep) const {
  const uint32_t* render = states_.render;
  const uint32_t* sampler = states_.sampler;
  DrawLook look;
  keep = 1.0f;
  look.texture = glAlive_ ? texture_ : nullptr;
  const bool alphaTest = render[static_cast<int>(RenderState::AlphaTestEnable)] != 0;
  // With the test off, the function counts as CompareAlways, and a leftover AlphaFunc does not
  // lead to another shader.
  const uint32_t alphaFunc = alphaTest ? render[static_cast<int>(RenderState::AlphaFunc)] : CompareAlways;
  look.program = StateProgramKey(look.texture != nullptr, states_.stage, alphaFunc);
  // Always and Never give the same answer for any reference, so the reference is left out of the
  // look for them.
  if (alphaFunc != CompareAlways && alphaFunc != CompareNever) {
    look.alphaRef = render[static_cast<int>(RenderState::AlphaRef)];
  }
  look.cull = render[static_cast<int>(RenderState::CullMode)];
  if (render[static_cast<int>(RenderState::AlphaBlendEnable)] != 0) {
    const uint32_t source = render[static_cast<int>(RenderState::SrcBlend)];
    const uint32_t destination = render[static_cast<int>(RenderState::DestBlend)];
    // Only the back buffer: a render target keeps its exact alpha, which later draws read.
    if (target_ == backBuffer_ && source == BlendSrcAlpha &&
        (destination == BlendInvSrcAlpha || destination == BlendOne)) {
      look.blend = kMergedBlend;
      // Normal and additive blending get the same look and differ in keep alone: 1 lets the
      // source's alpha cover the target, 0 leaves the target whole beneath the added colour.
      keep = destination == BlendInvSrcAlpha ? 1.0f : 0.0f;
    } else {
      // The added 1 keeps 0 free for blending off. Source 4 with destination 5 gives 1 + 64 + 5 =
      // 70, and ApplyStates takes 69 apart again into 69 / 16 = 4 and 69 % 16 = 5.
      look.blend = 1 + source * 16 + destination;
    }
  }
  if (look.texture != nullptr) {
    const uint32_t u = sampler[static_cast<int>(SamplerState::AddressU)];
    const uint32_t v = sampler[static_cast<int>(SamplerState::AddressV)];
    look.sampler[0] = u;
    look.sampler[1] = v;
    // The border colour counts if at least one direction uses it; otherwise two draws with
    // different unused colours would look different.
    if (u == AddressBorder || v == AddressBorder) look.sampler[2] = sampler[static_cast<int>(SamplerState::BorderColor)];
    look.sampler[3] = sampler[static_cast<int>(SamplerState::MagFilter)];
    look.sampler[4] = sampler[static_cast<int>(SamplerState::MinFilter)];
  }
  return look;
}

// Skips the call when the cache says the texture is bound already. This holds as long as bindings
// made elsewhere are recorded in glState_ too.
void DeviceImpl::BindGlTexture(GLuint texture) {
  if (glState_.texture == texture) return;
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  glState_.texture = texture;
}

void DeviceImpl::BindGlFramebuffer(GLuint framebuffer, uint32_t width, uint32_t height) {
  if (glState_.framebuffer != framebuffer) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glState_.framebuffer = framebuffer;
  }
  // Checked apart from the framebuffer because GL's viewport is not part of it: two targets of
  // equal size can be swapped without setting it again.
  if (glState_.viewportWidth != width || glState_.viewportHeight != height) {
    gl_.Viewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    glState_.viewportWidth = width;
    glState_.viewportHeight = height;
  }
}

// Colour is written in both cases; the flag decides about alpha alone.
void DeviceImpl::SetAlphaMask(bool writeAlpha) {
  const uint32_t mask = writeAlpha ? 1 : 0;
  if (glState_.alphaMask == mask) return;
  gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, writeAlpha ? GL_TRUE : GL_FALSE);
  glState_.alphaMask = mask;
}

// Brings GL to the state the look asks for, by comparing each setting with the cached one and
// calling GL on a difference. False means that the shader variant or the target cannot be had, and
// that the caller must not draw.
bool DeviceImpl::ApplyStates(const DrawLook& look, bool premultiplied) {
  const bool textured = look.texture != nullptr && EnsureGl(*look.texture);
  // A texture GL cannot have draws as none, the way an unbound one does.
  const uint32_t program = textured ? look.program : look.program & ~1u;
  StateProgram& variant = ProgramFor(premultiplied ? program | kPremultipliedProgram : program);
  if (variant.program == 0) return false;
  if (!EnsureGl(*target_)) return false;
  BindTarget(*target_);
  // A target without alpha keeps its alpha at 1, so DESTALPHA reads 1 as on D3D's X8R8G8B8.
  SetAlphaMask(target_->info.format != Format::X8R8G8B8);
  // The program must be current before the uniforms below are set, as Uniform calls act on the
  // program in use.
  if (glState_.program != variant.program) {
    gl_.UseProgram(variant.program);
    glState_.program = variant.program;
  }
  const float width = static_cast<float>(target_->width), height = static_cast<float>(target_->height);
  // Uniform values stay with their program when another is used, so the last ones are remembered
  // per variant and not in glState_.
  if (variant.targetWidth != width || variant.targetHeight != height) {
    gl_.Uniform2f(variant.targetSize, width, height);
    variant.targetWidth = width;
    variant.targetHeight = height;
  }
  const float alphaRef = static_cast<float>(look.alphaRef);
  if (variant.alphaRef >= 0 && variant.alphaRefValue != alphaRef) {
    gl_.Uniform1f(variant.alphaRef, alphaRef);
    variant.alphaRefValue = alphaRef;
  }
  BindGlTexture(textured ? look.texture->glTexture : 0);
  if (textured) {
    const uint32_t* sampler = look.sampler;
    // Compares one sampler parameter with its cached slot and sets it on a difference. Slot 2, the
    // border colour, needs four floats and is handled separately.
    const auto set = [&](int slot, GLenum name, GLint value) {
      if (glState_.sampler[slot] == static_cast<uint32_t>(value)) return;
      gl_.SamplerParameteri(sampler_, name, value);
      glState_.sampler[slot] = static_cast<uint32_t>(value);
    };
    set(0, GL_TEXTURE_WRAP_S, kAddressModes[sampler[0]]);
    set(1, GL_TEXTURE_WRAP_T, kAddressModes[sampler[1]]);
    if (glState_.sampler[2] != sampler[2]) {
      const uint32_t border = sampler[2];
      // Unpacks A8R8G8B8 into GL's red, green, blue, alpha order: 0x80FF0000 becomes 1, 0, 0 and
      // about 0.5.
      const GLfloat borderColor[4] = {
          static_cast<float>((border >> 16) & 0xFF) / 255.0f, static_cast<float>((border >> 8) & 0xFF) / 255.0f,
          static_cast<float>(border & 0xFF) / 255.0f, static_cast<float>(border >> 24) / 255.0f};
      gl_.SamplerParameterfv(sampler_, GL_TEXTURE_BORDER_COLOR, borderColor);
      glState_.sampler[2] = border;
    }
    set(3, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(FilterOf(sampler[3])));
    set(4, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(FilterOf(sampler[4])));
  }

  // 0 for blending off, else the enabled bit with both GL factors.
  constexpr uint32_t kOn = 1u << 31;
  // Bit 31 tells blending with both factors GL_ZERO from blending off. The source factor sits from
  // bit 16 up and the destination factor in the low 16 bits, so GL_SRC_ALPHA with
  // GL_ONE_MINUS_SRC_ALPHA makes 0x83020303.
  uint32_t blend = 0;
  // The premultiplied shader has already multiplied colour by alpha and alpha by vKeep, so one
  // pair of factors serves both kinds of draw: at alpha 0.5, a keep of 1 leaves half of the target
  // and a keep of 0 leaves all of it. Without premultiplying, the factor must be the same for the
  // whole flush, and batchKeeps_ picks it.
  if (look.blend == kMergedBlend) {
    blend = premultiplied ? kOn | GL_ONE << 16 | GL_ONE_MINUS_SRC_ALPHA
                          : kOn | GL_SRC_ALPHA << 16 | (batchKeeps_ ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
  } else if (look.blend != 0) {
    blend = kOn | kBlendFactors[(look.blend - 1) / 16] << 16 | kBlendFactors[(look.blend - 1) % 16];
  }
  if (glState_.blend != blend) {
    if (blend == 0) {
      gl_.Disable(GL_BLEND);
    } else {
      // Going from one pair of factors to another leaves blending enabled; the switch is thrown
      // when it was off or its state is unknown.
      if (glState_.blend == 0 || glState_.blend == GlStateCache::kUnknown) gl_.Enable(GL_BLEND);
      // The mask 0x7FFF strips the enabled bit from the source factor.
      gl_.BlendFunc((blend >> 16) & 0x7FFF, blend & 0xFFFF);
    }
    glState_.blend = blend;
  }
  // Window y runs the way D3D's does here, so D3D's clockwise (y down) is GL's
  // counter-clockwise: culling D3D's counter-clockwise faces culls GL's clockwise ones.
  if (glState_.cull != look.cull) {
    if (look.cull == CullNone) {
      gl_.Disable(GL_CULL_FACE);
    } else {
      if (glState_.cull == CullNone || glState_.cull == GlStateCache::kUnknown) gl_.Enable(GL_CULL_FACE);
      // The culled side stays GL_BACK, and the look chooses which winding counts as front.
      gl_.CullFace(GL_BACK);
      gl_.FrontFace(look.cull == CullCounterClockwise ? GL_CCW : GL_CW);
    }
    glState_.cull = look.cull;
  }
  return true;
}

}  // namespace platform::gfx::internal
