// The result panel's SHARE: the game shows the player's goal again, and this
// records it from the canvas with the game's sound while it plays, then hands
// the video to the phone's share sheet where the browser shares files, or
// downloads it. A share sheet opens only on a fresh tap: when the recording
// has outlasted the tap, a button of the page's own asks for one.
Module.hockeyShareGoal = function (seconds) {
  var game = document.getElementById("canvas");
  var canvas = document.createElement("canvas");
  if (Module.hockeyClip || !canvas.captureStream || !window.MediaRecorder) {
    console.log("hockey: this browser cannot record the canvas; no clip");
    return;
  }
  // The game's canvas is copied into one of at most 640 rows, a size that
  // messengers take and a phone encodes as it plays, each frame right after
  // the game has drawn it (a frame callback asked for after the game's own):
  // WebGL keeps its picture only until then, and a browser may take no
  // frames of a WebGL canvas itself.
  var scale = Math.min(1, 640 / game.height);
  canvas.width = 2 * Math.round((game.width * scale) / 2);
  canvas.height = 2 * Math.round((game.height * scale) / 2);
  var picture = canvas.getContext("2d");
  var copying = true;
  var copy = function () {
    if (!copying)
      return;
    picture.drawImage(game, 0, 0, canvas.width, canvas.height);
    requestAnimationFrame(copy);
  };
  requestAnimationFrame(copy);
  var stream = canvas.captureStream(30);
  var sound = Module.hockeySound;
  if (sound && sound.context) {
    sound.recorded = sound.context.createMediaStreamDestination();
    sound.recorded.stream.getAudioTracks().forEach(function (track) { stream.addTrack(track); });
  }
  var type = ["video/webm;codecs=vp8,opus", "video/webm", "video/mp4"].find(function (t) {
    return MediaRecorder.isTypeSupported(t);
  });
  var recorder = new MediaRecorder(stream, type ? {mimeType: type} : {});
  var parts = [];
  var clip = Module.hockeyClip = {seconds: seconds, started: performance.now()};
  recorder.ondataavailable = function (event) {
    if (event.data.size)
      parts.push(event.data);
  };
  recorder.onstop = function () {
    copying = false;
    stream.getTracks().forEach(function (track) { track.stop(); });
    if (sound)
      delete sound.recorded;
    var kind = (recorder.mimeType || "video/webm").split(";")[0];
    var name = "hockey-goal-" + new Date().toISOString().replace(/[:.]/g, "-") + (kind === "video/mp4" ? ".mp4" : ".webm");
    var file = new File(parts, name, {type: kind});
    clip.recorded = performance.now() - clip.started;
    clip.bytes = file.size;
    Module.hockeyClip = null;
    hockeyHandClip(file, clip);
  };
  recorder.start(250);
  setTimeout(function () { recorder.stop(); }, seconds * 1000);
};

function hockeyHandClip(file, clip) {
  var shared = {files: [file], title: "My goal"};
  if (!navigator.canShare || !navigator.canShare(shared)) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(file);
    link.download = file.name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    clip.handed = "downloaded";
    Module.hockeyLastClip = clip;
    return;
  }
  clip.handed = "shared";
  Module.hockeyLastClip = clip;
  navigator.share(shared).catch(function (error) {
    if (error.name !== "NotAllowedError")
      return; // the player closed the sheet
    var ask = document.createElement("button");
    ask.textContent = "Share the goal";
    ask.style.cssText = "position:fixed;left:50%;bottom:18%;transform:translateX(-50%);z-index:2;" +
      "padding:14px 28px;font:bold 20px sans-serif;color:#fff;background:#8f52db;border:0;border-radius:14px";
    ask.onclick = function () {
      ask.remove();
      navigator.share(shared).catch(function () {});
    };
    document.body.appendChild(ask);
    setTimeout(function () { ask.remove(); }, 15000);
  });
}
