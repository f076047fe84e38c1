// The upload record of one log message, posted as one line of JSON with its members in this order:
// {"LogType":"Warning","Message":"...","GUID":"<GameGUID>","DeviceModel":"<model>"}.
#pragma once

#include <string>

#include "vorn/config_gui/networking/HttpsMessage.h"

namespace VornExtensions::ConfigGUI::Networking {

struct AspNetData {
    std::string LogType;
    std::string Message;
    std::string GUID;         // GameGUID of the settings when the record was built ("" without them)
    std::string DeviceModel;  // as the operating system reports it

    AspNetData(std::string logType, std::string message);
    AspNetData(HttpsMessage type, std::string message);

    // The record's JSON as UTF-8 bytes; invalid UTF-8 in the texts becomes U+FFFD.
    std::string JsonBody() const;
};

}  // namespace VornExtensions::ConfigGUI::Networking
