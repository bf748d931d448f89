// The page's module has no file system: its tables come as bytes. Every file it would open is
// missing, as the world's reader expects of a file that is not there (the stand-in that Emscripten
// links without a file system would hand back the standard input instead).
mergeInto(LibraryManager.library, {
  __syscall_open: function () {
    return -44; // ENOENT
  },
});
