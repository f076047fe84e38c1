// The data folder in the browser: an IndexedDB-backed folder that the page mounts and reads before
// the game starts (web/pre.js). Every file closed, renamed or deleted in it is written back to
// IndexedDB right away; a write the browser refuses goes to the engine log and is tried again with
// the next change or when the page is hidden, the files staying in memory meanwhile.
#pragma once

namespace Engine {

class WebStorage {
public:
    static constexpr const char* DataFolder = "/data";
    // Writes the folder to IndexedDB now (a hidden page may never get another frame).
    static void SyncNow();
};

}  // namespace Engine
