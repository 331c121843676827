// The replay list of the select screen, leaving the screen, and the save
// dialog's states.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/log.h"
#include "app/scene.h"
#include "app/transition.h"
#include "editor/edit_state.h"
#include "platform/message_box.h"
#include "records/replay.h"
#include "save/environment_file.h"
#include "save/file_io.h"

namespace {
constexpr const char* kReplayFolder = "./Replay";
constexpr const char* kSaveFailedMessage = "リプレイファイルの保存に失敗しました";

// ".rpy" in any case: a file copied from a system that names it ".RPY" is a replay too.
bool HasReplayExtension(const std::filesystem::path& path) {
  const std::string extension = path.extension().string();
  constexpr std::string_view kExtension = ".rpy";
  if (extension.size() != kExtension.size()) return false;
  for (size_t i = 0; i < extension.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(extension[i])) != kExtension[i]) return false;
  }
  return true;
}

// Every "*.rpy" regular file of the folder, in name order: the directory's
// own order is not stable, and a row must always play its own file.
std::vector<std::string> ReplayPathsByName() {
  std::vector<std::string> paths;
  std::error_code error;
  // Stepped with an error code: a folder that cannot be read ends the listing, it never throws.
  for (std::filesystem::directory_iterator it(kReplayFolder, error), end; !error && it != end; it.increment(error)) {
    std::error_code statError;
    if (!HasReplayExtension(it->path()) || !it->is_regular_file(statError)) continue;
    paths.push_back(it->path().filename().string());
  }
  std::sort(paths.begin(), paths.end());
  for (std::string& name : paths) name = std::string(kReplayFolder) + "/" + name;
  return paths;
}

// The head of one file, checked as playback will check it; false for a file
// that cannot be read or would be refused.
bool ReadListedHeader(const std::string& path, ReplayHeader& header) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  std::vector<uint8_t> head(static_cast<size_t>(std::min<uintmax_t>(size, kReplayListReadBytes)));
  size_t got = head.empty() ? 0 : std::fread(head.data(), 1, head.size(), file);
  std::fclose(file);
  // A file whose checksum covers all of it is checked on all of it.
  if (got < size && size <= kReplayMaxFileBytes && ReplayCheckNeedsWholeFile(head.data(), got)) {
    if (!ReadWholeFile(path, head, kReplayMaxFileBytes)) return false;
    got = head.size();
  }
  ReplayFileContents contents;
  const ReplayReadError e = ParseReplayImage(head.data(), got, size, false, &contents);
  if (e != ReplayReadError::kNone) {
    LogWarning("replay %s left out: %s", path.c_str(), ReplayReadErrorText(e));
    return false;
  }
  header = contents.header;
  return true;
}
}  // namespace

int HasReplayFiles() {
  ReplayHeader header;
  for (const std::string& path : ReplayPathsByName()) {
    if (ReadListedHeader(path, header)) return 1;
  }
  return 0;
}

void Replay::ListFiles() {
  headers.clear();
  for (const std::string& path : ReplayPathsByName()) {
    if (static_cast<int>(headers.size()) >= kReplayListMax) break;
    ReplayListEntry entry;
    if (!ReadListedHeader(path, entry.header)) continue;
    entry.path = path;
    headers.push_back(std::move(entry));
  }
  headerCount = static_cast<int>(headers.size());
  listLast = kReplayListRows;
  listFirst = 1;
  ReplayPlaying = 1;
  std::fill(std::begin(pulseColour), std::end(pulseColour), 1.0f);
  pulseStep = 1;
  RestartRecording();
}

void Replay::LeaveSelect() {
  if (EditMode != 0) {
    ChangeScene(kSceneEditEnemy, 0, 0);
  } else if (EffectLevel == 3) {
    ChangeScene(kSceneTitleMenu, 0, 1);
  } else {
    TransitionTo(kSceneReplaySelect, kSceneTitleMenu, 0, 1, 0);
  }
  headers.clear();
  headerCount = 0;
  pulseStep = 1;
  ReplayPlaying = 0;
  std::fill(std::begin(pulseColour), std::end(pulseColour), 1.0f);
  RestorePlayerSettings();
}

void Replay::SetDialogState(int state) {
  if (state == 3) {
    if (WriteFile() == 0) {
      platform::ShowMessageBox(kSaveFailedMessage, "error");
      DialogState = 2;
      return;
    }
    DialogState = 3;
    ReplayUnsaved = 0;
    return;
  }
  DialogState = state;
  if (state != 1) return;
  for (float* colour : {dialogTextColour, dialogNameColour}) {
    colour[0] = colour[1] = colour[2] = 1.0f;
    colour[3] = 0.0f;
  }
  SceneMode = 0;
  dialogGlyphWidth = 17.5f;
  dialogGlyphHeight = 17.5f;
  dialogTextY = 250.0f;
}
