#pragma once
// A developer's test panel for the voice-chat agent, drawn with the immediate-mode GUI:
// a record / stop button and an auto-upload toggle in the top right corner, and the
// recorded files of "<persistent>/ParloTest/" in the lower right quarter, each with Play,
// Upload (or Translate once its upload stored a file id) and Delete. On start it sets
// the application identity, initialises the SDK and asks for the message key, logging
// the first failure; once all succeed it listens to the SDK's key, upload and
// speech-to-text events. Main thread only.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gui/Gui.h"
#include "platform/parlo/NimbrelVoice.h"

namespace Game {

class ParloExp : public Engine::MonoBehaviour, public Engine::IGuiDrawer {
 public:
  static void RegisterComponentType();

  bool autoUpload = false;
  bool messageKeyApplied = false;
  Engine::Vector2 recordFileListScrollPos{0, 0};
  std::string appID = "100000001";
  std::string appKey = "0123456789abcdef0123456789abcdef";

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnGUI() override;

  // "Parlo_" and the lower-case hexadecimal MD5 of the file's content.
  static std::string prefsKey(const std::string& filePath);
  static std::string RecordDirectory();
  // A new record path in the record directory, named after the local date and time.
  static std::string NewRecordPath();
  // The "*.dat" files of the record directory, in name order.
  static std::vector<std::string> RecordFiles();

  void OnApplyMessageKeyCompleteEventHandler(Nimbrel::Parlo::CompleteCode code);
  void OnUploadReccordFileCompleteEventHandler(Nimbrel::Parlo::CompleteCode code, const std::string& filePath,
                                               const std::string& fileId);
  void OnSpeechToTextEventHandler(Nimbrel::Parlo::CompleteCode code, const std::string& fileId,
                                  const std::string& result);

 private:
  void Unsubscribe();
  bool subscribed_ = false;
  unsigned long long keyToken_ = 0, uploadToken_ = 0, sttToken_ = 0;
  Nimbrel::Parlo::INimbrelVoiceEngine* engine_ = nullptr;
};

}  // namespace Game
