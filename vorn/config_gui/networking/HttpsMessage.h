// The kinds of message the log service knows besides the engine's log types; an upload record
// built from one carries the kind's name ("Exception", "Warrning", "Log", "ApiMessage").
#pragma once

namespace VornExtensions::ConfigGUI::Networking {

enum class HttpsMessage {
    Exception = 0,
    Warrning = 1,
    Log = 2,
    ApiMessage = 3,
};

inline const char* HttpsMessageName(HttpsMessage message) {
    switch (message) {
        case HttpsMessage::Exception:
            return "Exception";
        case HttpsMessage::Warrning:
            return "Warrning";
        case HttpsMessage::Log:
            return "Log";
        case HttpsMessage::ApiMessage:
            return "ApiMessage";
    }
    return "Log";
}

}  // namespace VornExtensions::ConfigGUI::Networking
