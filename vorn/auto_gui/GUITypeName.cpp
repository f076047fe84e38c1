// Folding of demangled type names into the forms the failure texts show.
#include "vorn/auto_gui/GUITypeName.h"

namespace VornExtensions::AutoGUI {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string ReadableTypeName(const std::string& demangled) {
    std::string text = demangled;
    ReplaceAll(text, "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >",
               "std::string");
    ReplaceAll(text, "std::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string");
    // The old spelling closed nested argument lists with "> >"; the folded name needs no gap.
    ReplaceAll(text, "std::string >", "std::string>");
    return text;
}

std::string ReadableTypeName(std::type_index type) {
    return ReadableTypeName(Engine::Demangle(type.name()));
}

std::string ShortTypeName(const std::string& readable) {
    // The last "::" outside any template argument list ends the outer type's namespaces.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i + 1 < readable.size(); ++i) {
        char c = readable[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ':' && readable[i + 1] == ':')
            start = i + 2;
    }
    return readable.substr(start);
}

}  // namespace VornExtensions::AutoGUI
