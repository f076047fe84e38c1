// Building and serialising upload records.
#include "vorn/config_gui/networking/AspNetData.h"

#include "engine/platform/DeviceModel.h"
#include "vorn/config_gui/ValueJson.h"
#include "vorn/config_gui/networking/HttpsLogSenderSettings.h"

namespace VornExtensions::ConfigGUI::Networking {

namespace {

// The model is read on the first call and kept for the life of the process, so later records only
// copy the string.
const std::string& Model() {
    static const std::string model = Engine::ReadDeviceModel();
    return model;
}

// Falls back to an empty string both when there are no settings and when reading them throws, so a
// bad settings file does not stop a record from being built.
std::string CurrentGameGuid() {
    try {
        if (auto settings = HttpsLogSenderSettings::Current()) return settings->GameGUID;
    } catch (const std::exception&) {
        // An unusable settings file is reported by the sender, which turns the upload off.
    }
    return {};
}

}  // namespace

AspNetData::AspNetData(std::string logType, std::string message)
    : LogType(std::move(logType)),
      Message(std::move(message)),
      GUID(CurrentGameGuid()),
      DeviceModel(Model()) {}

AspNetData::AspNetData(HttpsMessage type, std::string message)
    : AspNetData(HttpsMessageName(type), std::move(message)) {}

// The order of these assignments is the member order of the posted line, so moving one changes the
// body.
std::string AspNetData::JsonBody() const {
    OrderedJson json;
    json["LogType"] = LogType;
    json["Message"] = Message;
    json["GUID"] = GUID;
    json["DeviceModel"] = DeviceModel;
    return DumpCompact(json);
}

}  // namespace VornExtensions::ConfigGUI::Networking
