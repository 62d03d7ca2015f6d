// JavaScript that SDL2's own JavaScript calls, brought into the page's code (emscripten's SDL2
// port would ask for it; our SDL2 is built from its source): the audio context resumes on the
// first tap or key.
mergeInto(LibraryManager.library, {
  GameSdlHelpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  GameSdlHelpers: function() {},
});
