/*
 * Keeps expected Qt messages out of test logs, swaps the working folder for a scratch one and
 * back, and opens and closes the order form for window tests.
 */
#include "TestSupport.h"

namespace TestSupport {

void dropMessages(const QStringList &beginnings)
{
    static QStringList dropped;
    static QtMessageHandler next = nullptr;
    dropped = beginnings;
    // Installed once only: a second time, next would be the lambda itself, calling itself without
    // end.
    if (next)
        return;
    next = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            for (const QString &beginning : std::as_const(dropped)) {
                if (message.startsWith(beginning))
                    return;
            }
            next(type, context, message);
        });
}

ScratchFolder::ScratchFolder() : m_previous(QDir::currentPath())
{
    m_entered = m_folder.isValid() && QDir::setCurrent(m_folder.path());
}

ScratchFolder::~ScratchFolder()
{
    // Leaves the folder before m_folder's destructor removes it.
    QDir::setCurrent(m_previous);
}

bool WindowTest::openForm()
{
    form = showMainForm();
    return form != nullptr;
}

void WindowTest::closeForm()
{
    cancelModalAnswers();
    form.reset();
}

} // namespace TestSupport
