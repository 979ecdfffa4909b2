// Debian's configuration of Qt Gui, less what Qt has only on Linux: the
// X11 platform, fontconfig, EGL and the AT-SPI accessibility bridge.
#include_next <QtGui/qtgui-config.h>

#undef QT_FEATURE_xcb
#define QT_FEATURE_xcb -1
#undef QT_FEATURE_xcb_glx_plugin
#define QT_FEATURE_xcb_glx_plugin -1
#undef QT_FEATURE_fontconfig
#define QT_FEATURE_fontconfig -1
#undef QT_FEATURE_egl
#define QT_FEATURE_egl -1
#undef QT_FEATURE_accessibility_atspi_bridge
#define QT_FEATURE_accessibility_atspi_bridge -1
