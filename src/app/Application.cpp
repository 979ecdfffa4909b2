#include "app/Application.h"

#include "app/Glyphs.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

namespace Application {

void setUp()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Talvaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Formular"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4"));
    QGuiApplication::setDesktopFileName(QStringLiteral("formular"));
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(Glyphs::appIcon())));

    // The window is laid out to the pixel; one style and its own palette
    // keep it looking the same on every desktop.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
}

} // namespace Application
