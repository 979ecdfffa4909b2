#pragma once

// The entry of the windows' module (formular_window.so), which the program
// loads only when it shows a window; the one symbol the module exports.
// The program finds it by formularWindowEntry and calls it with its own
// arguments; it returns the program's exit code.
extern "C" __attribute__((visibility("default"))) int formular_window_main(int argc, char *argv[]);

inline constexpr char formularWindowEntry[] = "formular_window_main";
