// The Web Audio side of the browser's output: the context, its processor node and the gesture that
// starts it, kept in JavaScript under Module.stackfoldAudioOutputs by the back end's address, and the
// exported pull the node's callback calls.
#include "engine/platform/web/WebAudioBackend.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>

// clang-format off
EM_JS(int, stackfold_web_audio_create, (const void* backend, char* why, int whySize), {
    var outputs = Module['stackfoldAudioOutputs'] || (Module['stackfoldAudioOutputs'] = {});
    if (outputs[backend]) return outputs[backend].context.sampleRate;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        stringToUTF8("this browser offers no Web Audio", why, whySize);
        return 0;
    }
    var context;
    try {
        context = new Context();
    } catch (e) {
        stringToUTF8("the browser refused an audio context: " + e, why, whySize);
        return 0;
    }
    // Browsers let a context start only from a gesture's own handler. Every gesture that may start
    // it asks while it is not running (a phone call can interrupt it later); events without the
    // user's activation are left alone, as the browser would refuse them with a warning.
    var events = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'keydown', 'click'];
    function start() {
        if (context.state === 'running' || context.state === 'closed') return;
        if (navigator.userActivation && !navigator.userActivation.isActive) return;
        context.resume().catch(function (e) { console.warn('Stackfold: the browser did not start the sound: ' + e); });
    }
    events.forEach(function (name) { window.addEventListener(name, start, true); });
    // A hidden page (another tab, the phone's home screen) falls silent and sounds again when shown,
    // if it was playing then; the game itself pauses on the same change.
    var output = {context: context, node: null, start: start, events: events, silencedWhenHidden: false};
    output.visibility = function () {
        if (document.hidden && context.state === 'running') {
            output.silencedWhenHidden = true;
            context.suspend().catch(function () {});
        } else if (!document.hidden && output.silencedWhenHidden) {
            output.silencedWhenHidden = false;
            context.resume().catch(function (e) { console.warn('Stackfold: the browser did not restart the sound: ' + e); });
        }
    };
    document.addEventListener('visibilitychange', output.visibility);
    outputs[backend] = output;
    return context.sampleRate;
});
EM_JS(int, stackfold_web_audio_open, (const void* backend, int channels, int frames), {
    var output = Module['stackfoldAudioOutputs'][backend];
    var context = output.context;
    var node;
    try {
        node = context.createScriptProcessor(frames, 0, channels);
    } catch (e) {
        return 0;
    }
    node.onaudioprocess = function (event) {
        var out = event.outputBuffer;
        var count = out.length;
        // Read the heap after the call: the mix may have grown the memory and replaced the view.
        var first = Module['_stackfold_web_audio_pull'](backend, count) >> 2;
        var used = Math.min(out.numberOfChannels, channels);
        for (var c = 0; c < used; c++) {
            var data = out.getChannelData(c);
            for (var i = 0, at = first + c; i < count; i++, at += channels) data[i] = HEAPF32[at];
        }
    };
    node.connect(context.destination);
    output.node = node;
    return 1;
});
EM_JS(void, stackfold_web_audio_close, (const void* backend), {
    var outputs = Module['stackfoldAudioOutputs'];
    var output = outputs && outputs[backend];
    if (!output) return;
    delete outputs[backend];
    output.events.forEach(function (name) { window.removeEventListener(name, output.start, true); });
    document.removeEventListener('visibilitychange', output.visibility);
    if (output.node) {
        output.node.onaudioprocess = null;
        output.node.disconnect();
    }
    if (output.context.state !== 'closed') output.context.close().catch(function () {});
});
EM_JS(void, stackfold_web_audio_resume, (const void* backend), {
    var outputs = Module['stackfoldAudioOutputs'];
    if (outputs && outputs[backend]) outputs[backend].start();
});
EM_JS(void, stackfold_web_audio_state, (const void* backend, char* out, int size), {
    var outputs = Module['stackfoldAudioOutputs'];
    var output = outputs && outputs[backend];
    stringToUTF8(output ? output.context.state : "none", out, size);
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE float* stackfold_web_audio_pull(Engine::WebAudioBackend* backend,
                                                                int frames) {
    return backend->Fill(frames);
}

namespace Engine {

WebAudioBackend::~WebAudioBackend() {
    Close();
}

int WebAudioBackend::FixedSampleRate() {
    char why[160] = {};
    contextRate = stackfold_web_audio_create(this, why, sizeof(why));
    if (contextRate == 0) error = why;
    return contextRate;
}

bool WebAudioBackend::Open(int sampleRate, int channelCount, std::function<void(float*, int)> pullSamples) {
    pull = nullptr;
    if (FixedSampleRate() == 0) return false;
    if (sampleRate != contextRate) {
        error = "the page's audio runs at " + std::to_string(contextRate) + " Hz, not at " +
                std::to_string(sampleRate) + " Hz";
        Close();
        return false;
    }
    channels = channelCount;
    buffer.assign(static_cast<std::size_t>(BufferFrames * channels), 0.0f);
    framesPulled = 0;
    pull = std::move(pullSamples);
    if (stackfold_web_audio_open(this, channels, BufferFrames) == 0) {
        error = "the browser refused an audio node for " + std::to_string(channels) + " channels";
        Close();
        return false;
    }
    return true;
}

void WebAudioBackend::Close() {
    stackfold_web_audio_close(this);
    pull = nullptr;
    contextRate = 0;
}

void WebAudioBackend::Resume() {
    stackfold_web_audio_resume(this);
}

std::string WebAudioBackend::ContextState() const {
    char state[32] = {};
    stackfold_web_audio_state(this, state, sizeof(state));
    return state;
}

float* WebAudioBackend::Fill(int frames) {
    buffer.resize(static_cast<std::size_t>(frames * channels));
    if (pull) {
        pull(buffer.data(), frames);
        framesPulled += frames;
    } else {
        std::fill(buffer.begin(), buffer.end(), 0.0f);
    }
    return buffer.data();
}

}  // namespace Engine
