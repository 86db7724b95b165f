// Sanitizer builds only: libraries are never unloaded. The GL driver and its helpers are
// opened and closed by the window system; leaks inside a library that is gone at exit are
// reported against whatever library now lies at that address (often one of ours), and no
// suppression can name them. Keeping them mapped lets the leak report name the real owner.
extern "C" int dlclose(void*) { return 0; }
