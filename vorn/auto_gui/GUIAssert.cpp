// The fixed failure texts of the UI library. The tags are rich-text markup for the log view.
#include "vorn/auto_gui/GUIAssert.h"

namespace VornExtensions::AutoGUI::Exceptions {

// Builds the UI library's two failure texts and throws them as GUIException, each throwing
// function taking its text from the message function beside it.
std::string GUIAssert::IncompatibleConnectionMessage(const std::string& connection,
                                                     const std::string& requestConnection) {
    // The adjacent literals merge first, so the first + already has a std::string operand.
    return "Incompatible connection <b><color=red>type</color></b>, the connection is of the\n"
           "<b><color=yellow>" +
           connection +
           "</color></b> <b><color=red>type</color></b> and you requested the\n<b><color=yellow>" +
           requestConnection + "</color></b>> <b><color=red>type</color></b>!";
}

void GUIAssert::IncompatibleConnection(const std::string& connection, const std::string& requestConnection) {
    // This throw is what ends the loop in ApiUI::Find at a connection of the wrong kind.
    throw GUIException(IncompatibleConnectionMessage(connection, requestConnection));
}

std::string GUIAssert::SelectorNotFoundMessage(const std::string& resultType, const std::string& moduleName) {
    // For "int" and "Coins" the text is: Not found selector of return type int in "Coins"!
    return "Not found selector of return type " + resultType + " in \"" + moduleName + "\"!";
}

void GUIAssert::SelectorNotFound(const std::string& resultType, const std::string& moduleName) {
    throw GUIException(SelectorNotFoundMessage(resultType, moduleName));
}

}  // namespace VornExtensions::AutoGUI::Exceptions
