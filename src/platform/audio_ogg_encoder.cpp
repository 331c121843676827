/*
 * Turns interleaved float samples into a complete Ogg Vorbis stream held in memory. The samples
 * are fed in short runs to the libvorbis analysis state, finished blocks come out as packets, and
 * the Ogg stream gathers the packets into pages that are appended to the output. The three header
 * packets must go in before any audio, and a zero-length write after the last sample tells the
 * encoder to finish.
 */
#include "platform/audio_ogg_encoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace platform::audio {

namespace {

constexpr size_t kBlockFrames = 1024;

void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const float* samples, size_t frames, int channels, int rate, float quality,
                                     int serial) {
  std::vector<uint8_t> out;
  // A null pointer is accepted with zero frames, because then no sample is read.
  if ((samples == nullptr && frames > 0) || channels < 1 || channels > 2 || rate <= 0) return out;

  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // The headers stand on pages of their own, as decoders expect.
  while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);

  size_t done = 0;
  bool ended = false;
  while (!ended) {
    const size_t count = std::min(kBlockFrames, frames - done);
    if (count == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
      for (size_t i = 0; i < count; ++i) {
        // Vorbis wants one plane per channel: in stereo, frame 5 of channel 1 comes from
        // samples[11].
        for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(done + i) * static_cast<size_t>(channels) + c];
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(count));
      done += count;
    }
    // One write can complete no block or several, so drain until none is ready.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(page, out);
          if (ogg_page_eos(&page) != 0) ended = true;
        }
      }
    }
    // Without this exit, a stream whose pages never showed the end flag would submit zero frames
    // forever.
    if (count == 0 && !ended) {
      // Everything is analysed; push out whatever the stream still holds.
      while (ogg_stream_flush(&stream, &page) != 0) AppendPage(page, out);
      ended = true;
    }
  }

  // `info` goes last because the analysis state still refers to it while being cleared.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

}  // namespace platform::audio
