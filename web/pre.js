// Runs inside the game's script before main(): the lasting data folder comes
// from IndexedDB first, so the preference store opens what the last visit saved.
// It is read as soon as the script has run, while the game's code is still
// being compiled.
Module.preInit = Module.preInit || [];
Module.preInit.push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("hockey-data");
  // Only the tab that owns the save reads it (web/owner.js).
  Module.hockeyWhenOwner(function () {
    FS.syncfs(true, function (error) {
      if (error)
        console.error("hockey: the saved data cannot be read from the browser's storage (" + error + ")");
      removeRunDependency("hockey-data");
    });
  });
});
// An address with ?scene=NAME starts in that scene, as --scene does.
var startScene = new URLSearchParams(location.search).get("scene");
if (startScene)
  Module.arguments = ["--scene", startScene];
// An address with ?record records the session into the data folder and shows
// the debug selector, whose last entry offers the recording for download.
if (new URLSearchParams(location.search).has("record"))
  Module.arguments = (Module.arguments || []).concat(["--record", "/data/recorded-session.jsonl", "--debug"]);
// The game's standard output is its log; its error stream holds errors.
Module.print = Module.print || function (text) { console.log(text); };
Module.printErr = Module.printErr || function (text) { console.error(text); };
