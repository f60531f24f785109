#include "app/web/WebSound.h"

#include <emscripten.h>
#include "app/GameSounds.h"
#include "platform/audio/SdlAudio.h"
#include "platform/engine/Engine.h"

namespace {

// The page's audio context, made here (in the touch handler, where browsers
// let it start) for SDL to play through. SDL asks it for a script processor,
// which browsers deprecate with a console warning: it gets a stand-in that
// plays the same buffers, the game's mixer filling each, queued a few ahead on the
// context's clock. The page's visibility suspends and resumes the context,
// and every buffer is counted (loud: any sample not zero) for the page's test.
EM_JS(void, PreparePageAudio, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    var sound = Module.hockeySound = {buffers: 0, loud: 0};
    if (!Context)
        return;
    var context = sound.context = new Context();
    context.createScriptProcessor = function(frames, inputs, channels) {
        var node = {onaudioprocess: null, connected: false};
        node.connect = function() { node.connected = true; };
        node.disconnect = function() { node.connected = false; };
        var seconds = frames / context.sampleRate, next = 0;
        var queue = function() {
            if (!node.connected)
                return;
            if (context.state === "running" && node.onaudioprocess) {
                next = Math.max(next, context.currentTime + 0.01);
                while (next < context.currentTime + 4 * seconds) {
                    var buffer = context.createBuffer(channels, frames, context.sampleRate);
                    node.onaudioprocess({outputBuffer: buffer});
                    var loud = false;
                    for (var c = 0; c < channels && !loud; ++c)
                        loud = buffer.getChannelData(c).some(function(v) { return v !== 0; });
                    sound.buffers++;
                    if (loud)
                        sound.loud++;
                    var source = context.createBufferSource();
                    source.buffer = buffer;
                    source.connect(context.destination);
                    if (sound.recorded)  // a clip being recorded (web/share.js) hears it too
                        source.connect(sound.recorded);
                    source.start(next);
                    next += seconds;
                }
            }
            setTimeout(queue, seconds * 500);
        };
        setTimeout(queue, 0);
        return node;
    };
    Module.SDL2 = Module.SDL2 || {};
    Module.SDL2.audioContext = context;
    var follow = function() {
        if (document.hidden)
            context.suspend();
        else
            context.resume();
    };
    document.addEventListener("visibilitychange", follow);
    follow();
});

} // namespace

void WebSound::Start()
{
    if (started_)
        return;
    started_ = true;
    PreparePageAudio();
    engine_.SetAudio(platform::SdlAudio::Open(engine_.Log()));
    GameSounds::AddSounds(engine_.Audio());
}
