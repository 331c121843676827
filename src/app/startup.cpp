#include "app/startup.h"

#include <cstdio>

#include "app/app_state.h"
#include "app/frame_clock.h"
#include "app/log.h"
#include "app/psgp_hook.h"
#include "app/scene.h"
#include "app/settings_dialog.h"
#include "app/shutdown.h"
#include "app/transition.h"
#include "app/world.h"
#include "assets/font_install.h"
#include "assets/pack_access.h"
#include "editor/edit_state.h"
#include "input/input_devices.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "player/developer_start.h"
#include "render/text_catalogue.h"
#include "save/environment_file.h"
#include "save/saved_values.h"
#include "save/system_file.h"
#include "sound/sound_manager.h"

RenderContext GameRenderContext;
RenderResources GameRenderResources;

namespace {
constexpr const char* kWindowCaption = "ORVANTIS LUME ～銀砂のヴェスカラ～";
constexpr const char* kInstanceLockPath = "./STGPartClass.lock";
// How long a refused copy waits for the running one to show its window.
constexpr int kRunningCopyWaitMs = 3000;

// Start-up failures end the program with a non-zero code after their message.
constexpr int kStartupFailure = 1;

bool Fail(int& exitCode, const char* message) {
  platform::ShowMessageBox(message, "error");
  exitCode = kStartupFailure;
  return false;
}

void HandleMessage(const platform::WindowMessage& message) {
  switch (message.kind) {
    case platform::WindowMessage::Kind::Close:
      QuitRequested = 1;
      break;
    case platform::WindowMessage::Kind::KeyDown:
      if (message.virtualKey == 27) QuitRequested = 1;
      break;
    case platform::WindowMessage::Kind::SetCursor:
      if (Windowed == 0) platform::ShowCursor(false);
      break;
    default:
      break;
  }
}
}  // namespace

bool StartGame(int& exitCode) {
  exitCode = 0;
  if (InstallPsgpHook() == 0) {
    return Fail(exitCode, "PSGP、D3DXPSGPの無効化に失敗しました。処理を終了します");
  }
  // Before the settings dialog: without a display nothing can be shown or played.
  if (!platform::InitVideo()) {
    std::fprintf(stderr, "orvantis-lume: %s; the game needs a graphical session (X11 or Wayland).\n",
                 platform::VideoFailure());
    exitCode = kStartupFailure;
    return false;
  }
  ReadEnvironmentSettings();
  if (ShowSettingsAtStart != 0) {
    RunSettingsDialog();
    ReadEnvironmentSettings();
  }
  SceneId = kSceneLogo;
  EditMode = 0;
  // A developers' build starts in the editor: the switch must stand before
  // the system file is read and the world (with the edit tables) is made.
  EditMode = EditModeAtStart != 0 ? 1 : 0;
  ReadSystemFile();
  if (!CreateWorld()) return Fail(exitCode, "メモリの確保に失敗しました");
  GameRenderContext = RenderContext{};
  GameRenderResources = RenderResources{};

  if (!platform::AcquireInstanceLock(kInstanceLockPath)) {
    // Refusing a second copy is not a failure of this one.
    platform::ShowMessageBox("多重起動は禁止されています", nullptr);
    // Then the running copy's window comes back to the front, restored.
    platform::CallLockHolder(kInstanceLockPath, kRunningCopyWaitMs);
    exitCode = 0;
    return false;
  }
  // Only the copy that holds the saves writes them.
  platform::SetDisplayLostHandler(&SaveBeforeLostDisplay);
  LoadPackSettings();

  if (!platform::InitVideo() || !platform::CreateGameWindow(kWindowCaption, 640, 480, Windowed != 0)) {
    return Fail(exitCode, "ウィンドウクラスの登録に失敗しました");
  }
  if (CreateRenderDevice(&GameRenderContext) < 0) {
    ReleaseRenderDevice(&GameRenderContext);
    return Fail(exitCode, "レンダラーの初期化に失敗しました");
  }
  if (CreateRenderBuffers(&GameRenderContext, &GameRenderResources) < 0) {
    ReleaseRenderBuffers(&GameRenderResources);
    ReleaseRenderDevice(&GameRenderContext);
    return Fail(exitCode, "シーンの生成に失敗しました");
  }
  RenderFrame(&GameRenderContext, &GameRenderResources);
  SetupLoadingScreen(RenderDevice);

  MainWindow = 1;
  TheSoundManager.CreatePrimaryBuffer();
  TheSoundManager.InitStreams();
  TheSoundManager.SetGroupVolume(0, BgmVolume);
  TheSoundManager.SetGroupVolume(1, VoiceVolume);
  TheSoundManager.SetGroupVolume(2, EffectVolume);
  InputDevices.InitDirectInput();
  if (InstallFont(RenderDevice) == 0) return Fail(exitCode, "フォントの読み込みに失敗しました");
  // The loading screen was set up before there was a font to build its texts from.
  BuildLoadingTexts(RenderDevice);
  if (EditMode != 0) {
    ChangeScene(kSceneEditEnemy, 0, 1);
  } else {
    // A developers' build may go straight into a stage (LUME_START_STAGE).
    EnterBuildStartStage();
  }
  return true;
}

bool RunMessageLoopPass(int& exitCode) {
  platform::WindowMessage message;
  if (platform::IsGameWindowForeground()) {
    if (platform::PeekWindowMessage(message)) {
      if (message.kind == platform::WindowMessage::Kind::Quit) {
        exitCode = message.exitCode;
        return false;
      }
      HandleMessage(message);
      return true;
    }
    WindowActive = 1;
  } else {
    // In the background every pass runs a frame, message or not.
    if (platform::PeekWindowMessage(message)) {
      if (message.kind == platform::WindowMessage::Kind::Quit) {
        exitCode = message.exitCode;
        return false;
      }
      HandleMessage(message);
    }
    WindowActive = 0;
  }
  RunFrame(&GameRenderContext, &GameRenderResources);
  return true;
}

void EndMessageLoop() {
  ReleaseRenderBuffers(&GameRenderResources);
  ReleaseRenderDevice(&GameRenderContext);
  platform::DestroyGameWindow();
}

int WinMain() {
  int exitCode = 0;
  if (!StartGame(exitCode)) return exitCode;
  while (RunMessageLoopPass(exitCode)) {
  }
  EndMessageLoop();
  return exitCode;
}
