// Sharing a text (the developer console shares its log this way): Share::Text(text).
// A pluggable back end does the work; on desktop it copies to the clipboard and saves a file in the
// data folder. Without a back end the text is only kept, so tests can read what was shared.
#pragma once

#include <string>

namespace Engine {

struct ShareResult {
    bool copiedToClipboard = false;
    std::string filePath;  // where the text was saved; empty when it was not saved
    std::string message;   // one line for the log: what happened to the text
};

class IShareBackend {
public:
    virtual ~IShareBackend() = default;
    virtual ShareResult ShareText(const std::string& text) = 0;
};

class Share {
public:
    static ShareResult Text(const std::string& text) {
        State& s = GetState();
        s.lastText = text;
        ++s.count;
        if (s.backend == nullptr)
            return ShareResult{false, "", "Share: no share back end; the text was not sent"};
        return s.backend->ShareText(text);
    }

    // The back end is not owned; pass nullptr before destroying it.
    static void SetBackend(IShareBackend* backend) { GetState().backend = backend; }
    static IShareBackend* Backend() { return GetState().backend; }

    static const std::string& LastSharedText() { return GetState().lastText; }
    static int ShareCount() { return GetState().count; }

private:
    struct State {
        IShareBackend* backend = nullptr;
        std::string lastText;
        int count = 0;
    };
    static State& GetState() {
        static State state;
        return state;
    }
};

}  // namespace Engine
