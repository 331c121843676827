// One streaming channel: a decoded sound played through a secondary buffer
// that holds one second and always plays looped. A worker thread wakes every
// 100 ms and refills the half the play cursor has just left, so a sound of any
// length plays from the small buffer, looping from a loop point. A sound that
// does not loop is stopped by the worker once the cursor has left the half in
// which it ended.
//
// The main thread (attach, halt, start, volume) and the worker share the
// decoder and the buffer under one lock per player; the flags they both read
// are atomic. In the audio layer's manual mode the workers stand still and the
// passes run from the mixer pull instead, every 100 ms of mixed sound, so a
// headless run at full speed refills in step with what it plays.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio.h"
#include "sound/ogg_decoder.h"

class StreamPlayer {
 public:
  enum State { kReset = 0, kPlaying = 1, kStopped = 3 };
  static constexpr int kPassMilliseconds = 100;
  static constexpr int kPassFrames = platform::audio::kMixRate / 10;

  StreamPlayer();
  ~StreamPlayer();
  StreamPlayer(const StreamPlayer&) = delete;
  StreamPlayer& operator=(const StreamPlayer&) = delete;

  // Whether the player has an output device; without one it stays silent.
  void AttachDevice(bool device);
  // Takes `decoder`, prefills the buffer from its start and starts the worker;
  // the buffer (one second) is made for the first sound and made again for a
  // sound of another format. The player is left stopped (state 3). False, with
  // no sound to start, when there is no device, the decoder is not ready or
  // the buffer cannot be made.
  bool AttachDecoder(Dix::sp<Dix::PCMDecoder> decoder);
  // Fills the whole buffer from the start of the stream, cursor at 0; false
  // without a decoder (and a reset when the buffer will not lock).
  bool Prefill();
  // Ends the worker and waits for it.
  void StopWorker();
  // Worker ended, buffer and format dropped, state 0.
  void Reset();

  // What the sound manager does to a channel; each does nothing without a buffer.
  // Stop requested, buffer stopped, worker bookkeeping restarted, prefilled.
  void Halt();
  // As Halt but the buffer is not stopped: back to the start while it plays.
  void RestartFromTop();
  // Plays (the buffer looped) with the stream's loop flag and loop start.
  void Start(bool loop, double loopStartSeconds);
  void SetVolume(int hundredthsDb);

  bool HasBuffer() const { return hasBuffer_.load(); }
  // The buffer is playing (also in the silence after a sound's end, until the worker stops it).
  bool IsPlaying() const;
  int GetState() const { return state_.load(); }
  // Play cursor in bytes; 0 without a buffer.
  uint32_t PlayCursor() const;
  // The buffer's volume; kSilentVolume without a buffer.
  int Volume() const;
  // The buffer's format; the default without a buffer.
  platform::audio::BufferFormat Format() const;

  // One worker pass: refill a half the cursor has left, or stop after the end.
  void WorkerPass();

 private:
  void WorkerLoop();
  void StartWorker();
  // Prefills without looping unless `looping`, and notes whether the sound ended inside.
  bool PrefillLocked(bool looping = false, double loopStartSeconds = 0.0);
  void ArmLocked();
  bool Refill(uint32_t offset, uint32_t bytes, bool* ended);

  mutable std::recursive_mutex lock_;  // decoder, buffer and the worker's bookkeeping
  Dix::sp<Dix::PCMDecoder> decoder_;
  Dix::WaveFormat format_;
  bool device_ = false;
  std::unique_ptr<platform::audio::Buffer> buffer_;
  double loopStartSeconds_ = 0.0;
  uint32_t half_ = 0;
  bool nextIsFirst_ = true;
  bool firstEnded_ = false;
  bool secondEnded_ = false;
  bool prefillEnded_ = false;

  std::atomic<bool> hasBuffer_{false};
  std::atomic<bool> loop_{true};
  std::atomic<int> state_{kReset};
  std::atomic<bool> workerArmed_{false};
  std::atomic<bool> stopWorker_{false};
  std::atomic<bool> workerRunning_{false};

  std::thread worker_;
  std::mutex wakeMutex_;
  std::condition_variable wake_;

  friend void ServiceStreamPlayers(int frames);
};

// The manual-mode pull listener: runs a pass of every player with a worker
// each time another 100 ms of sound has been mixed.
void ServiceStreamPlayers(int frames);
