// WebAudio: the calls forwarded to the page (orvane-runtime.js).
#include "platform/web/WebAudio.h"

#include "platform/Math.h"

#include <emscripten/emscripten.h>

// Passes calls on sound channels straight to the page's script, which holds the playing state;
// this side keeps just the last channel number given out. The EM_JS functions are the bridge, and
// the methods below convert their arguments to the ints, floats and C strings it takes.
EM_JS(void, orvane_web_audio_play, (int ch, const char* clip, int loop),
      { OrvaneWeb.play(ch, UTF8ToString(clip), loop); });
EM_JS(void, orvane_web_audio_oneshot, (int ch, const char* clip, float scale),
      { OrvaneWeb.oneShot(ch, UTF8ToString(clip), scale); });
EM_JS(void, orvane_web_audio_stop, (int ch), { OrvaneWeb.stop(ch); });
EM_JS(void, orvane_web_audio_pause, (int ch), { OrvaneWeb.pause(ch); });
EM_JS(void, orvane_web_audio_resume, (int ch), { OrvaneWeb.resume(ch); });
EM_JS(int, orvane_web_audio_playing, (int ch), { return OrvaneWeb.isPlaying(ch); });
EM_JS(void, orvane_web_audio_volume, (int ch, float v), { OrvaneWeb.volume(ch, v); });
EM_JS(void, orvane_web_audio_destroy, (int ch), { OrvaneWeb.destroyChannel(ch); });
EM_JS(void, orvane_web_audio_unlock, (), { OrvaneWeb.unlockAudio(); });
EM_JS(void, orvane_web_audio_suspend, (int on), { OrvaneWeb.suspendAll(!!on); });

namespace engine::web {

// CreateChannel counts upwards, so a destroyed channel's number is not handed out again.
void WebAudio::DestroyChannel(AudioChannel channel) { orvane_web_audio_destroy(channel); }
void WebAudio::Play(AudioChannel channel, const std::string& clip, bool loop) {
    // The pointer need only last for this call, since UTF8ToString builds a separate JavaScript
    // string from it.
    orvane_web_audio_play(channel, clip.c_str(), loop ? 1 : 0);
}
void WebAudio::PlayOneShot(AudioChannel channel, const std::string& clip, float volumeScale) {
    // A scale of 1.5 reaches the page as 1, a negative one as 0.
    orvane_web_audio_oneshot(channel, clip.c_str(), Mathf::Clamp01(volumeScale));
}
void WebAudio::Stop(AudioChannel channel) { orvane_web_audio_stop(channel); }
void WebAudio::Pause(AudioChannel channel) { orvane_web_audio_pause(channel); }
void WebAudio::Resume(AudioChannel channel) { orvane_web_audio_resume(channel); }
bool WebAudio::IsPlaying(AudioChannel channel) const {
    return orvane_web_audio_playing(channel) != 0;
}
void WebAudio::SetVolume(AudioChannel channel, float volume) {
    orvane_web_audio_volume(channel, Mathf::Clamp01(volume));
}
// WebApp calls this on pointer presses and on key downs that are not repeats, so it runs many
// times in a session.
void WebAudio::Unlock() { orvane_web_audio_unlock(); }
void WebAudio::SuspendAll(bool suspend) { orvane_web_audio_suspend(suspend ? 1 : 0); }

}  // namespace engine::web
