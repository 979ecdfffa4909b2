/*
 * Gives Qt an accessible interface for a few widget classes, picked by class name. Qt calls the
 * factory once it is installed, and a null result leaves the widget to Qt's own handling.
 */
#include "app/Accessibility.h"

#include "widgets/Image.h"
#include "widgets/StringGrid.h"
#include "widgets/StringGridAccessible.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace Accessibility {

namespace {

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("TStringGrid"))
        return StringGridAccessible::create(static_cast<TStringGrid *>(widget));
    if (className == QLatin1String("TImage"))
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    // The rules between sections are lines, not frames around something.
    if (className == QLatin1String("QFrame")) {
        // Qt asks by the object's class name and then by those of its base classes, so a subclass
        // of QFrame can arrive here too; the cast holds for it as well.
        const QFrame::Shape shape = static_cast<QFrame *>(widget)->frameShape();
        if (shape == QFrame::HLine || shape == QFrame::VLine)
            return new QAccessibleWidget(widget, QAccessible::Separator);
        return nullptr;
    }
    // A top-level window of its own, not a client area inside another.
    if (className == QLatin1String("TMainForm"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installFactories()
{
    static bool installed = false;
    // The flag is set in the same step that tests it, so a second call installs nothing.
    if (!std::exchange(installed, true))
        QAccessible::installFactory(factory);
}

} // namespace Accessibility
