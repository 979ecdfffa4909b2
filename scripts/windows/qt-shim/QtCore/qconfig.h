// Debian's build configuration of Qt, as a Qt for Windows is built.
#include_next <QtCore/qconfig.h>

#undef QT_FEATURE_pkg_config
#define QT_FEATURE_pkg_config -1
#undef QT_FEATURE_reduce_relocations
#define QT_FEATURE_reduce_relocations -1
#undef QT_REDUCE_RELOCATIONS
#undef QT_VISIBILITY_AVAILABLE
