// Device loss: what a lost device takes with it and what is built again after
// the reset. Glyph textures (every text) and the render targets live in the
// DEFAULT pool and must be given back before the device can be reset; the
// pictures of the packs are MANAGED and survive untouched.
#pragma once

struct RenderResources;

namespace platform::gfx {
class Device;
}

// Releases the glyph textures of every text (the catalogue with the edit
// labels, the loaded novel pages, the card page texts, the loading texts),
// then the render buffers. Runs any number of times.
void ReleaseAllTextures(RenderResources* resources);

// After a successful reset and CreateRenderBuffers: builds the catalogue, the
// card page texts, the loading texts and the pages of the loaded novel scripts
// again, and makes the conversation on screen anew so its page shows with the
// fresh textures.
void RestoreAfterReset(platform::gfx::Device* device);
