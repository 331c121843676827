/*
 * Streams sounds of any length through a small ring buffer. AttachDecoder fits the buffer to the
 * sound, fills it and starts a worker; Start sets it playing, and WorkerPass then decodes into
 * whichever half the play cursor is not in. Halt and RestartFromTop bring the sound back to its
 * beginning, while Reset ends the worker and drops the buffer. The registry's mutex is taken
 * before a player's lock_, and the worker must be joined with lock_ free, so methods that fail
 * while holding it unlock before they call Reset.
 */
#include "sound/stream_player.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Every live player, for the manual-mode passes. Never destroyed: players in
// static objects unregister during exit.
struct PlayerRegistry {
  std::mutex mutex;
  std::vector<StreamPlayer*> players;
  // Mixed frames not yet paid out as a pass, always fewer than kPassFrames between calls as long
  // as frames are not negative.
  int pendingFrames = 0;
};

PlayerRegistry& Registry() {
  static PlayerRegistry* registry = new PlayerRegistry;
  return *registry;
}

}  // namespace

// Pulls need not match the pass length: one worth two and a half passes runs two and carries the
// half over to the next call. The registry stays locked throughout, so a player cannot leave the
// list and be destroyed during its pass.
void ServiceStreamPlayers(int frames) {
  PlayerRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.mutex);
  registry.pendingFrames += frames;
  while (registry.pendingFrames >= StreamPlayer::kPassFrames) {
    registry.pendingFrames -= StreamPlayer::kPassFrames;
    for (StreamPlayer* player : registry.players) {
      if (player->workerRunning_.load()) player->WorkerPass();
    }
  }
}

StreamPlayer::StreamPlayer() {
  PlayerRegistry& registry = Registry();
  std::lock_guard<std::mutex> guard(registry.mutex);
  registry.players.push_back(this);
  platform::audio::SetPullListener(ServiceStreamPlayers);
}

// The order matters: the player leaves the registry first so that no mixer pass can reach it, then
// its worker is joined, and only then are the buffer and decoder freed.
StreamPlayer::~StreamPlayer() {
  {
    PlayerRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.mutex);
    registry.players.erase(std::remove(registry.players.begin(), registry.players.end(), this), registry.players.end());
  }
  StopWorker();
  std::lock_guard<std::recursive_mutex> guard(lock_);
  buffer_.reset();
  decoder_.reset();
}

void StreamPlayer::AttachDevice(bool device) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  device_ = device;
}

bool StreamPlayer::AttachDecoder(Dix::sp<Dix::PCMDecoder> decoder) {
  std::unique_lock<std::recursive_mutex> guard(lock_);
  if (!device_ || !decoder || !decoder->ready) {
    // Without a sound the channel ignores halts, so what it played must not go on.
    if (buffer_) buffer_->Stop();
    // Makes Halt, RestartFromTop, Start and SetVolume do nothing, although buffer_ itself is kept
    // for a later sound of the same format.
    hasBuffer_ = false;
    return false;
  }
  state_ = kStopped;
  Dix::FillWaveFormat(format_, *decoder);
  decoder_ = std::move(decoder);
  const platform::audio::BufferFormat wanted{static_cast<int>(format_.samplesPerSecond), format_.channels,
                                             format_.bitsPerSample};
  // A sound of another rate or channel count than the buffer's gets a buffer
  // of its own (kept as it was, it would play at the wrong speed).
  if (buffer_ && !(buffer_->Format() == wanted)) {
    buffer_.reset();
    hasBuffer_ = false;
  }
  if (!buffer_) buffer_ = platform::audio::Buffer::Create(wanted, format_.averageBytesPerSecond);
  if (!buffer_) {
    // Reset joins the worker, which may be waiting for this lock; calling it with the lock held
    // would deadlock.
    guard.unlock();
    Reset();
    return false;
  }
  const uint32_t blockAlign = static_cast<uint32_t>(wanted.BlockAlign());
  // Rounded down to whole sample frames, so a refill never splits one. With 44100 bytes and 4-byte
  // frames, 22050 becomes 22048 and the second half takes the other 22052.
  half_ = buffer_->Size() / 2 / blockAlign * blockAlign;
  if (!PrefillLocked()) {
    guard.unlock();
    Reset();
    return false;
  }
  StartWorker();
  hasBuffer_ = true;
  return true;
}

bool StreamPlayer::Prefill() {
  std::unique_lock<std::recursive_mutex> guard(lock_);
  if (!decoder_) return false;
  if (PrefillLocked()) return true;
  guard.unlock();
  Reset();
  return false;
}

// Expects lock_ to be held. It rewinds the decoder as well as the cursor, so whatever was playing
// is lost.
bool StreamPlayer::PrefillLocked(bool looping, double loopStartSeconds) {
  if (!decoder_ || !buffer_) return false;
  decoder_->Rewind();
  buffer_->SetCurrentPosition(0);
  void* region = nullptr;
  uint32_t regionBytes = 0;
  if (!buffer_->Lock(0, 0, &region, &regionBytes, nullptr, nullptr, true)) return false;
  const bool streamLoop = decoder_->loop;
  // The stream's own loop flag is set aside for this one decode and put back after it, so a
  // prefill does not change how later refills behave.
  decoder_->loop = looping;
  bool ended = false;
  decoder_->DecodeChunk(region, regionBytes, nullptr, &ended, loopStartSeconds);
  decoder_->loop = streamLoop;
  buffer_->Unlock();
  // Start reads this to see whether a looping sound was too short to fill the buffer.
  prefillEnded_ = ended;
  return true;
}

// Called with lock_ held. The pass state is armed here, not by the new
// thread: in manual mode the mixer's passes may run before the thread is
// first scheduled, and a late arming would wipe the end they had seen.
void StreamPlayer::StartWorker() {
  // A worker that is already running is kept, and its refill marks are not reset here. Halt clears
  // workerArmed_, which makes the next playing pass reset them.
  if (worker_.joinable()) return;
  stopWorker_ = false;
  ArmLocked();
  workerRunning_ = true;
  worker_ = std::thread(&StreamPlayer::WorkerLoop, this);
}

void StreamPlayer::StopWorker() {
  {
    // The flag is set under the mutex the worker sleeps with. Otherwise it could change between
    // the worker's check and its sleep, and the wake-up would be lost until the timeout.
    std::lock_guard<std::mutex> wakeGuard(wakeMutex_);
    stopWorker_ = true;
  }
  wake_.notify_all();
  // Joined without the player's lock: the worker may be waiting for it.
  if (worker_.joinable()) worker_.join();
  workerRunning_ = false;
  stopWorker_ = false;
}

void StreamPlayer::Reset() {
  // Has to come before lock_ is taken. The decoder is kept, but without a buffer nothing can start
  // until AttachDecoder succeeds again.
  StopWorker();
  std::lock_guard<std::recursive_mutex> guard(lock_);
  format_ = Dix::WaveFormat{};
  buffer_.reset();
  hasBuffer_ = false;
  state_ = kReset;
}

void StreamPlayer::WorkerLoop() {
  std::unique_lock<std::mutex> wakeGuard(wakeMutex_);
  while (!stopWorker_.load()) {
    if (!platform::audio::ManualPull()) {
      // The mutex is released during the pass, so StopWorker can set its flag while a decode is
      // under way.
      wakeGuard.unlock();
      WorkerPass();
      wakeGuard.lock();
    }
    wake_.wait_for(wakeGuard, std::chrono::milliseconds(kPassMilliseconds), [this] { return stopWorker_.load(); });
  }
}

// The marks for a freshly prefilled buffer with the cursor at 0: both halves hold sound, and the
// first is the first to be left and refilled.
void StreamPlayer::ArmLocked() {
  nextIsFirst_ = true;
  firstEnded_ = false;
  secondEnded_ = false;
  workerArmed_ = true;
}

bool StreamPlayer::Refill(uint32_t offset, uint32_t bytes, bool* ended) {
  void* region = nullptr;
  uint32_t regionBytes = 0;
  if (!buffer_->Lock(offset, bytes, &region, &regionBytes, nullptr, nullptr)) return false;
  decoder_->DecodeChunk(region, regionBytes, nullptr, ended, loopStartSeconds_);
  buffer_->Unlock();
  return true;
}

// Take a 1.2 s sound in a one-second buffer. At about 0.5 s the first half is refilled with what
// follows 1.0 s and firstEnded_ is set; at 1.0 s the cursor wraps and the second half is refilled;
// at 1.5 s the cursor has left the half with the end, so the state becomes stopped. The next pass
// stops the buffer.
void StreamPlayer::WorkerPass() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!buffer_ || !decoder_ || half_ == 0) return;
  const int state = state_.load();
  if (state == kPlaying) {
    if (!workerArmed_) ArmLocked();
    const uint32_t cursor = buffer_->GetCurrentPosition();
    bool endReached = false;
    // nextIsFirst_ names the half due next, which is written only while the cursor is in the other
    // one. If the buffer will not lock, the mark stays and the next pass tries again.
    if (nextIsFirst_) {
      if (cursor >= half_) {
        if (firstEnded_) {
          endReached = true;
        } else if (Refill(0, half_, &firstEnded_)) {
          nextIsFirst_ = false;
        }
      }
    } else if (cursor < half_) {
      if (secondEnded_) {
        endReached = true;
      } else if (Refill(half_, buffer_->Size() - half_, &secondEnded_)) {
        nextIsFirst_ = true;
      }
    }
    // Only the state changes here. The end flags stay set, and they tell the next pass to stop the
    // buffer.
    if (endReached && workerArmed_) state_ = kStopped;
  } else if (state == kStopped) {
    // Without an end flag there is nothing to finish, so a player that was halted or never started
    // is left alone.
    if (firstEnded_ || secondEnded_) {
      buffer_->Stop();
      firstEnded_ = false;
      secondEnded_ = false;
      workerArmed_ = false;
    }
  }
}

void StreamPlayer::Halt() {
  std::unique_lock<std::recursive_mutex> guard(lock_);
  if (!hasBuffer_ || !buffer_) return;
  state_ = kStopped;
  // Stopped before the prefill, so the rewound sound is not heard as it is written.
  buffer_->Stop();
  workerArmed_ = false;
  if (PrefillLocked()) return;
  guard.unlock();
  Reset();
}

void StreamPlayer::RestartFromTop() {
  std::unique_lock<std::recursive_mutex> guard(lock_);
  if (!hasBuffer_ || !buffer_) return;
  state_ = kStopped;
  // The marks belong to the old position; the first pass after Start sets them again for a cursor
  // at 0.
  workerArmed_ = false;
  buffer_->SetCurrentPosition(0);
  if (PrefillLocked()) return;
  guard.unlock();
  Reset();
}

void StreamPlayer::Start(bool loop, double loopStartSeconds) {
  std::unique_lock<std::recursive_mutex> guard(lock_);
  if (!hasBuffer_ || !buffer_ || !decoder_) return;
  // Refill hands this to the decoder on every later pass, so it must be set before playing begins.
  loopStartSeconds_ = loopStartSeconds;
  loop_ = loop;
  decoder_->loop = loop;
  // The prefill ran before the loop flag was known: a looping sound that ended
  // inside it would start with a gap of silence, so it is filled again looped.
  if (loop && prefillEnded_ && !PrefillLocked(true, loopStartSeconds)) {
    guard.unlock();
    Reset();
    return;
  }
  prefillEnded_ = false;
  state_ = kPlaying;
  // The buffer loops even for a sound that plays once, since it is a ring that the worker keeps
  // refilling; the worker ends such a sound.
  buffer_->Play(true);
}

void StreamPlayer::SetVolume(int hundredthsDb) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (hasBuffer_ && buffer_) buffer_->SetVolume(hundredthsDb);
}

bool StreamPlayer::IsPlaying() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return buffer_ && buffer_->IsPlaying();
}

uint32_t StreamPlayer::PlayCursor() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return buffer_ ? buffer_->GetCurrentPosition() : 0;
}

int StreamPlayer::Volume() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return buffer_ ? buffer_->GetVolume() : platform::audio::kSilentVolume;
}

platform::audio::BufferFormat StreamPlayer::Format() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return buffer_ ? buffer_->Format() : platform::audio::BufferFormat{};
}
