// The UI library's misuse reports: a connection looked up as a kind it is not, and a module asking
// for a selector result type the game never added. Both throw GUIException with a fixed text.
#pragma once

#include <stdexcept>
#include <string>

namespace VornExtensions::AutoGUI::Exceptions {

class GUIException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct GUIAssert {
    // `connection` is the run-time type of the connection found, `requestConnection` the type asked
    // for; both as readable type names.
    [[noreturn]] static void IncompatibleConnection(const std::string& connection,
                                                    const std::string& requestConnection);
    static std::string IncompatibleConnectionMessage(const std::string& connection,
                                                     const std::string& requestConnection);

    // "Not found selector of return type {0} in "{1}"!": the result type and the module's object name.
    [[noreturn]] static void SelectorNotFound(const std::string& resultType, const std::string& moduleName);
    static std::string SelectorNotFoundMessage(const std::string& resultType, const std::string& moduleName);
};

}  // namespace VornExtensions::AutoGUI::Exceptions
